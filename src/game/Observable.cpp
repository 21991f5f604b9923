#include "game/Observable.h"

#include <algorithm>

namespace tovrek {

void Observable::addObserver(Observer& observer)
{
    std::lock_guard lock(mutex);
    if (std::ranges::find(observers, &observer) == observers.end()) {
        observers.push_back(&observer);
    }
}

void Observable::deleteObserver(Observer& observer)
{
    std::lock_guard lock(mutex);
    std::erase(observers, &observer);
}

void Observable::setChanged()
{
    std::lock_guard lock(mutex);
    changed = true;
}

void Observable::notifyObservers()
{
    std::vector<Observer*> toNotify;
    {
        std::lock_guard lock(mutex);
        if (!changed) {
            return;
        }
        changed = false;
        toNotify = observers;
    }
    // Outside the lock: an observer may add or remove observers, or ask the
    // game for its board, while it is being told.
    for (Observer* observer : toNotify) {
        observer->update(*this);
    }
}

} // namespace tovrek
