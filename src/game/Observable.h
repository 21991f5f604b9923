#pragma once

#include <mutex>
#include <vector>

namespace tovrek {

class Observable;

class Observer {
public:
    virtual ~Observer() = default;
    // Called synchronously on the notifying thread, with no argument.
    virtual void update(Observable& observed) = 0;
};

// A list of observers and a changed mark. The lock is held only while the
// mark is set or cleared and the list is read, never while observers run.
class Observable {
public:
    Observable() = default;
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;
    virtual ~Observable() = default;

    // The observer must outlive this object or be removed first. Adding one
    // that is already registered changes nothing.
    void addObserver(Observer& observer);
    void deleteObserver(Observer& observer);

protected:
    void setChanged();
    // Notifies every observer once, in the order they were added, if marked;
    // clears the mark first.
    void notifyObservers();

private:
    std::mutex mutex;
    std::vector<Observer*> observers;
    bool changed = false;
};

} // namespace tovrek
