#pragma once

#include <string>
#include <string_view>

// The error states of the streamer, the picture codec and the catalogue
// readers hold their texts in English, as they were written into logs and
// compared by tools for years; they stay so inside the model. Where a user
// reads one (a damaged catalogue, a refused picture), it is shown through
// this function in the interface language: a known text, its numbers and
// names kept, becomes its translation; any other text is returned as it is.
std::string UserErrorText(std::string_view ModelText);
