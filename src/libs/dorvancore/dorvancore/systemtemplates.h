// The built-in page templates that start-up seeds into an empty store, and
// the start-up repair of the stored list. Used by the core while no program
// editor module is built.
#pragma once

#include <string>

class SystemTemplates {
public:
    // The six built-in layouts as the host-side request text ({"data":[{"data":[windows]}...]}).
    static const std::string& builtinText();
    // The stored list for a request text: ids from 1, size 400 x 400, marked
    // as system templates. Throws the JSON library's error on malformed text.
    static std::string seededList(const std::string& requestText);
    // Sets the thirds of the 4th and 5th template to 0.333333/0.666666; a
    // missing template or window is skipped. Empty or malformed text comes
    // back unchanged.
    static std::string adaptedList(const std::string& storedText);
};
