#pragma once
/// Answers a modal call (a message box, the dialog) that the test's thread is about to make, as
/// a person would: from a thread of its own, through the windows' messages. `answer` gets the
/// id of the thread that made the Answerer and returns what it saw, for the test to check once
/// the modal call has returned. Should the modal call still wait when the answer has been given
/// and a further WINDOW_WAIT has passed, every window of that thread is closed, so that a test
/// whose answer missed its window fails instead of hanging.

#include <windows.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "WindowProbe.h"

namespace corvane::test {

template <typename Seen>
class Answerer {
public:
    explicit Answerer(std::function<Seen(DWORD thread)> answer)
        : modalThread(GetCurrentThreadId()), worker([this, answer = std::move(answer)] {
              Seen answered = answer(modalThread);
              std::unique_lock<std::mutex> guard(lock);
              seen = std::move(answered);
              while (!released) {
                  if (!changed.wait_for(guard, WINDOW_WAIT, [this] { return released; })) {
                      closeThreadWindows(modalThread);
                  }
              }
          }) {}

    ~Answerer() {
        if (worker.joinable()) {
            release();
            worker.join();
        }
    }
    Answerer(const Answerer&) = delete;
    Answerer& operator=(const Answerer&) = delete;

    /// What the answer saw; call once the modal call has returned.
    Seen seenAfterwards() {
        release();
        worker.join();
        return std::move(*seen);
    }

private:
    void release() {
        std::lock_guard<std::mutex> guard(lock);
        released = true;
        changed.notify_all();
    }

    DWORD modalThread;
    std::mutex lock;
    std::condition_variable changed;
    bool released = false;
    std::optional<Seen> seen;
    std::thread worker;
};

}  // namespace corvane::test
