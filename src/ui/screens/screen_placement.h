#pragma once
// Where the canvas of a screen list appears: centred the first time, then
// where the user left it, for every list the session shows.

namespace nb {

struct ScreenPlacement {
    bool centreAtFirstShow = true;
    int left = 0;
    int top = 0;
};

}  // namespace nb
