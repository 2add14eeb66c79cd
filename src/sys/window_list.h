#pragma once
// The top-level windows as the Window actions list them.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace nb {

// Top-level windows with a title; with `visibleOnly`, hidden and owned
// windows are left out. In the system's z-order.
std::vector<std::pair<HWND, std::string>> ListTopLevelWindows(bool visibleOnly);

std::string WindowTitle(HWND window);

}  // namespace nb
