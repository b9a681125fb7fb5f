#pragma once

#include <string>

// Texts of the Qt-free layers that a user reads (report texts, messages).
// The source text is the Chinese one; the program's Qt side installs the
// translator that turns it into the chosen language. Without one (the
// layers' own tests, the fuzzers) the source text is the result.
//
// Context and SourceText must be string literals at the call site, so that
// lupdate finds them: it reads Translate(...) as Qt's translate(...).
using TTranslator = std::string (*)(const char* Context, const char* SourceText);

// Installs Translator (nullptr: none). Called once at start, before any text is made.
void SetTranslator(TTranslator Translator);
// SourceText (UTF-8) in the user's language, UTF-8.
std::string Translate(const char* Context, const char* SourceText);

// Marks a text of a table for the translation files; the table's user
// passes it to Translate with the same Context when it shows it.
#define TRANSLATE_NOOP(Context, SourceText) SourceText
