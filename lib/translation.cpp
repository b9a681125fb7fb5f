#include "lib/translation.h"

namespace {

TTranslator InstalledTranslator = nullptr;

}  // namespace

void SetTranslator(TTranslator Translator) {
  InstalledTranslator = Translator;
}

std::string Translate(const char* Context, const char* SourceText) {
  if (InstalledTranslator == nullptr) return SourceText;
  return InstalledTranslator(Context, SourceText, -1);
}

std::string Translate(const char* Context, const char* SourceText, const char* /*Disambiguation*/,
                      int Count) {
  if (InstalledTranslator != nullptr) return InstalledTranslator(Context, SourceText, Count);
  // The source text as it is, its %n filled in, as Qt does without a translation.
  std::string text = SourceText;
  const std::string number = std::to_string(Count);
  for (size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at + number.size()))
    text.replace(at, 2, number);
  return text;
}
