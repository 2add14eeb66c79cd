#pragma once
// What the engine computes from screen records before any window exists:
// each control's string id, its text in the screen's language (or the
// screen's default for it), and the plain text of an HTML scrolling text.
// The archive and server-file harnesses run it over every screen they read,
// so what a damaged record does there is fuzzed too.
#include <memory>
#include <string>
#include <vector>

#include "core/project/screen_list.h"
#include "core/screens/control_types.h"
#include "core/screens/html_text.h"
#include "core/screens/screen_base.h"
#include "core/screens/screen_texts.h"

namespace nb::fuzz {

inline void WalkScreenTexts(CWIZScreenBase& screen) {
    // English first, then whatever table the screen marks as its default.
    screen.Language().SetLanguage(9, {});
    for (const std::shared_ptr<CWIZCtrlBase>& control : screen.controls) {
        const std::string stringId = ControlStringId(screen.type, *control);
        std::string text;
        if (!screen.Language().TryGetText(stringId, &text)) DefaultScreenText(screen.type, stringId, &text);
        const auto* scrolling = dynamic_cast<const CWIZCtrlScrollingText*>(control.get());
        if (scrolling && scrolling->isHtml) HtmlToPlainText(WrapHtmlDocument(text));
    }
}

inline void WalkScreenTexts(const std::vector<CScreenListData>& screenLists) {
    for (const CScreenListData& list : screenLists) {
        for (const std::shared_ptr<Serializable>& object : list.screens) {
            if (auto* screen = dynamic_cast<CWIZScreenBase*>(object.get())) WalkScreenTexts(*screen);
        }
    }
}

}  // namespace nb::fuzz
