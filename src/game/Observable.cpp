#include "game/Observable.h"

#include <algorithm>

namespace tovrek {

void Observable::addObserver(Observer& observer)
{
    std::lock_guard lock(mutex_);
    if (std::ranges::find(observers_, &observer) == observers_.end()) {
        observers_.push_back(&observer);
    }
}

void Observable::deleteObserver(Observer& observer)
{
    std::lock_guard lock(mutex_);
    std::erase(observers_, &observer);
}

void Observable::setChanged()
{
    std::lock_guard lock(mutex_);
    changed_ = true;
}

void Observable::notifyObservers()
{
    std::vector<Observer*> observers;
    {
        std::lock_guard lock(mutex_);
        if (!changed_) {
            return;
        }
        changed_ = false;
        observers = observers_;
    }
    // Outside the lock: an observer may add or remove observers, or ask the
    // game for its board, while it is being told.
    for (Observer* observer : observers) {
        observer->update(*this);
    }
}

} // namespace tovrek
