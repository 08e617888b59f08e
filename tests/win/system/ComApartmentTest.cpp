#include <objbase.h>

#include <gtest/gtest.h>

#include <thread>

#include "platform/system/ComApartment.h"

namespace {

// Asking for the multithreaded apartment tells which apartment the thread is in: RPC_E_CHANGED_MODE
// inside a single-threaded one, S_FALSE when already multithreaded, S_OK when COM was not initialised.
HRESULT ProbeApartment() {
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(hr)) CoUninitialize();
    return hr;
}

template <typename Body> void OnFreshThread(Body body) {
    std::thread(body).join();
}

TEST(ComApartment, SingleThreadedWhileAliveAndUninitialisedAfter) {
    OnFreshThread([] {
        {
            ss::ComApartment apartment;
            EXPECT_EQ(ProbeApartment(), RPC_E_CHANGED_MODE);
        }
        EXPECT_EQ(ProbeApartment(), S_OK);
    });
}

TEST(ComApartment, NestedApartmentsBalance) {
    OnFreshThread([] {
        ss::ComApartment outer;
        { ss::ComApartment inner; }
        EXPECT_EQ(ProbeApartment(), RPC_E_CHANGED_MODE);
    });
}

TEST(ComApartment, ThreadInAnotherApartmentIsLeftAlone) {
    OnFreshThread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        { ss::ComApartment refused; }
        EXPECT_EQ(ProbeApartment(), S_FALSE); // still initialised once, by us
        CoUninitialize();
    });
}

} // namespace
