#pragma once
// The --lang options of the command line, taken out before anything else reads the arguments.
#include <string>
#include <vector>

namespace velk {

// Removes every "--lang=CODE" and "--lang CODE" from `args`, searching from the start again after
// each one, and returns the codes in the order they were found. "--lang" takes the next entry
// unless there is none or it begins with "-" (then the code is empty); that next entry is removed
// with it in any case.
std::vector<std::string> take_lang_options(std::vector<std::string>& args);

// take_lang_options, then set_language with each code in turn, so the last one wins.
void apply_lang_options(std::vector<std::string>& args);

}  // namespace velk
