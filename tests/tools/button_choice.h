#pragma once

#include <optional>
#include <string>
#include <vector>

// "&Cancel" -> "Cancel", "Save && Quit" -> "Save & Quit": the text a user reads.
std::string WithoutAccelerators(const std::string& label);

// Index of the button to press among the labels (already without accelerators),
// or nothing when the press order names none of them.
std::optional<std::size_t> ChooseButton(const std::vector<std::string>& labels,
                                        const std::vector<std::string>& pressOrder);
