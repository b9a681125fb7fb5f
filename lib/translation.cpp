#include "lib/translation.h"

namespace {

TTranslator InstalledTranslator = nullptr;

}  // namespace

void SetTranslator(TTranslator Translator) {
  InstalledTranslator = Translator;
}

std::string Translate(const char* Context, const char* SourceText) {
  if (InstalledTranslator == nullptr) return SourceText;
  return InstalledTranslator(Context, SourceText);
}
