#pragma once
// COM for the calling thread: started where it is first used rather than at
// start, since most sessions never use it and starting it costs time.
#include <objbase.h>

namespace nb {

// Keeps COM on its thread, once something there has started it, until the
// keeper goes: a thread that makes one lets its first COM user start COM, and
// its later users find it running instead of starting and stopping it again.
// At most one per thread, made and destroyed on that thread.
class ComKeeper {
public:
    ComKeeper() { Current() = this; }
    ~ComKeeper() {
        if (Current() == this) Current() = nullptr;
        if (kept_) ::CoUninitialize();
    }
    ComKeeper(const ComKeeper&) = delete;
    ComKeeper& operator=(const ComKeeper&) = delete;

    // Called by each user once COM runs on the thread: the first call takes a
    // reference of the keeper's own.
    void Keep() {
        if (!kept_) kept_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    bool Kept() const { return kept_; }

    // The calling thread's keeper, or nullptr.
    static ComKeeper*& Current() {
        thread_local ComKeeper* keeper = nullptr;
        return keeper;
    }

private:
    bool kept_ = false;
};

// COM for the calling thread for as long as the owner lives; every user of
// COM makes one. When the thread already has an apartment this only adds and
// removes a reference; when the thread has a keeper, COM stays after it.
class ComApartment {
public:
    ComApartment() : initialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        if (initialised_)
            if (ComKeeper* keeper = ComKeeper::Current()) keeper->Keep();
    }
    ~ComApartment() {
        if (initialised_) ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_;
};

}  // namespace nb
