/*
 * Picks which dialog button to press. Each wanted name in the press order is tried in turn, with
 * '&' accelerator marks stripped, against button labels compared without regard to ASCII case. An
 * empty press order falls back to OK, then Cancel, then the first button.
 */
#include "button_choice.h"

#include <cctype>

std::string WithoutAccelerators(const std::string& label) {
    std::string plain;
    plain.reserve(label.size());
    for (std::size_t i = 0; i < label.size(); ++i) {
        // A lone '&' at the end stays as it is.
        if (label[i] == '&' && i + 1 < label.size()) {
            ++i;  // "&&" keeps one '&'; "&x" keeps the x
        }
        plain += label[i];
    }
    return plain;
}

namespace {

bool SameLabel(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto left = static_cast<unsigned char>(a[i]);
        const auto right = static_cast<unsigned char>(b[i]);
        // Casting to unsigned char keeps negative chars out of tolower.
        if (std::tolower(left) != std::tolower(right)) return false;
    }
    return true;
}

std::optional<std::size_t> FindLabel(const std::vector<std::string>& labels, const std::string& wanted) {
    // Only the wanted name is stripped; labels are expected to be plain already.
    const std::string plainWanted = WithoutAccelerators(wanted);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (SameLabel(labels[i], plainWanted)) return i;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> ChooseButton(const std::vector<std::string>& labels,
                                        const std::vector<std::string>& pressOrder) {
    if (pressOrder.empty()) {
        // The safe answer to most boxes, then the way out, then whatever is offered.
        for (const char* usual : {"OK", "Cancel"}) {
            if (auto found = FindLabel(labels, usual)) return found;
        }
        // For example, labels {"Yes","No"} with no press order give 0.
        if (!labels.empty()) return std::size_t{0};
        return std::nullopt;
    }
    // The press order outranks label order: labels {"Cancel","OK"} with order {"OK","Cancel"} give
    // 1.
    for (const std::string& wanted : pressOrder) {
        if (auto found = FindLabel(labels, wanted)) return found;
    }
    return std::nullopt;
}
