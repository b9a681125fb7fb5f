#pragma once

#include <string>

// Texts of the Qt-free layers that a user reads (report texts, messages).
// The source text is the Chinese one; the program's Qt side installs the
// translator that turns it into the chosen language. Without one (the
// layers' own tests, the fuzzers) the source text is the result.
//
// Context and SourceText must be string literals at the call site, so that
// lupdate finds them: it reads Translate(...) as Qt's translate(...).
//
// Count is the number a text counts (its %n) or negative for a text without
// one; the translator picks the language's plural form by it (English: "1
// point", "2 points") and puts the number in place of %n.
using TTranslator = std::string (*)(const char* Context, const char* SourceText, int Count);

// Installs Translator (nullptr: none). Called once at start, before any text is made.
void SetTranslator(TTranslator Translator);
// SourceText (UTF-8) in the user's language, UTF-8.
std::string Translate(const char* Context, const char* SourceText);
// SourceText holding %n, in the user's language and the plural form of
// Count, with Count in place of %n. Disambiguation is nullptr; it stands
// where Qt's translate has it, so that lupdate reads the call as a count text.
std::string Translate(const char* Context, const char* SourceText, const char* Disambiguation,
                      int Count);

// Marks a text of a table for the translation files; the table's user
// passes it to Translate with the same Context when it shows it.
#define TRANSLATE_NOOP(Context, SourceText) SourceText
// The same for a count text (one holding %n).
#define TRANSLATE_N_NOOP(Context, SourceText) SourceText
