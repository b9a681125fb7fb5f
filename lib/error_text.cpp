#include "lib/error_text.h"

#include <charconv>
#include <vector>

#include "lib/translation.h"

namespace {

// A model text with its fields marked "%" (a number or a name), and its
// Chinese source text with the same fields as %1, %2, ... in any order. In a
// count text the field CountField is the number that chooses the plural
// form; the source text writes it %n.
struct TKnownText {
  const char* Model;
  const char* Shown;
  int CountField = -1;
};

const TKnownText kKnownTexts[] = {
    {"Expected % bytes but % are read.",
     TRANSLATE_N_NOOP("ErrorText", "应读取 %n 个字节, 但只读到 %2 个。"), 0},
    {"Expected % bytes but % are written.",
     TRANSLATE_N_NOOP("ErrorText", "应写入 %n 个字节, 但只写入了 %2 个。"), 0},
    {"Stringlength % exceeds max of %.",
     TRANSLATE_NOOP("ErrorText", "字符串长度 %1 超过上限 %2。")},
    {"Unexpected char size", TRANSLATE_NOOP("ErrorText", "字符大小不符")},
    {"Expected header \"%\" but found \"%\".",
     TRANSLATE_NOOP("ErrorText", "应为标头 \"%1\", 但找到的是 \"%2\"。")},
    {"Negative BLOB size found.", TRANSLATE_NOOP("ErrorText", "数据块的大小为负数。")},
    {"Blob size % exceeds max of %.", TRANSLATE_NOOP("ErrorText", "数据块大小 %1 超过上限 %2。")},
    {"Stream too small for expected data.", TRANSLATE_NOOP("ErrorText", "数据流短于应有的数据。")},
    {"Stream read error", TRANSLATE_NOOP("ErrorText", "数据流读取错误")},
    {"Stream write error", TRANSLATE_NOOP("ErrorText", "数据流写入错误")},
    {"Entry count % exceeds the data left in the file.",
     TRANSLATE_NOOP("ErrorText", "项目数 %1 超过了档案中剩余的数据。")},
    {"Count % exceeds the data left in the stream.",
     TRANSLATE_NOOP("ErrorText", "数量 %1 超过了数据流中剩余的数据。")},
    {"The record of entry % cannot be read.",
     TRANSLATE_NOOP("ErrorText", "项目 %1 的记录无法读取。")},
    {"Cannot read the catalogue %: % of % bytes read.",
     TRANSLATE_NOOP("ErrorText", "无法读取目录 %1: 只读取了 %3 个字节中的 %2 个。")},
    {"Cannot write the catalogue %: %", TRANSLATE_NOOP("ErrorText", "无法写入目录 %1: %2")},
    {"The catalogue name holds a text of % characters; at most % can be read back from the file.",
     TRANSLATE_NOOP("ErrorText", "目录名称有 %1 个字符; 档案最多只能读回 %2 个。")},
    {"Entry % (notes) holds a text of % characters; at most % can be read back from the file.",
     TRANSLATE_NOOP("ErrorText",
                    "项目 %1 的备注中有一段 %2 个字符的文本; 档案最多只能读回 %3 个。")},
    {"Entry % holds a text of % characters; at most % can be read back from the file.",
     TRANSLATE_NOOP("ErrorText", "项目 %1 有一段 %2 个字符的文本; 档案最多只能读回 %3 个。")},
    {"The picture is cut short.", TRANSLATE_NOOP("ErrorText", "图片不完整。")},
    {"The picture is no bitmap.", TRANSLATE_NOOP("ErrorText", "图片不是位图 (BMP)。")},
    {"The picture has an unknown bitmap header.",
     TRANSLATE_NOOP("ErrorText", "图片的位图标头未知。")},
    {"The picture is larger than 16384 x 16384 pixels.",
     TRANSLATE_NOOP("ErrorText", "图片大于 16384 x 16384 像素。")},
    {"The picture's bitmap format is not supported.",
     TRANSLATE_NOOP("ErrorText", "不支持图片的位图格式。")},
    {"The picture has too many pixels.", TRANSLATE_NOOP("ErrorText", "图片的像素太多。")},
    {"The picture claims more bytes than the file holds.",
     TRANSLATE_NOOP("ErrorText", "图片声明的字节数多于档案所含的。")},
    {"The picture's data have no end.", TRANSLATE_NOOP("ErrorText", "图片的数据没有结尾。")},
    {"The picture's data are too short for its size.",
     TRANSLATE_NOOP("ErrorText", "图片的数据短于其尺寸所需。")},
};

// The fields of Text where it has the shape of Pattern; false when it has
// not. A field takes the shortest text up to the literal that follows it
// (the last field: the rest).
bool Match(std::string_view Pattern, std::string_view Text, std::vector<std::string>& Fields) {
  Fields.clear();
  size_t p = 0;
  size_t t = 0;
  while (p < Pattern.size()) {
    if (Pattern[p] != '%') {
      if (t >= Text.size() || Text[t] != Pattern[p]) return false;
      ++p, ++t;
      continue;
    }
    ++p;
    const size_t next = Pattern.find('%', p);
    const std::string_view literal =
        Pattern.substr(p, next == std::string_view::npos ? next : next - p);
    size_t end = Text.size();
    if (!literal.empty()) {
      end = next == std::string_view::npos ? Text.rfind(literal) : Text.find(literal, t);
      if (end == std::string_view::npos || end < t) return false;
    } else if (next != std::string_view::npos) {
      return false;  // two fields side by side cannot be told apart
    }
    Fields.emplace_back(Text.substr(t, end - t));
    t = end;
  }
  return t == Text.size();
}

std::string Fill(const std::string& Shown, const std::vector<std::string>& Fields) {
  std::string out;
  for (size_t i = 0; i < Shown.size(); ++i) {
    if (Shown[i] == '%' && i + 1 < Shown.size() && Shown[i + 1] >= '1' && Shown[i + 1] <= '9') {
      const size_t field = static_cast<size_t>(Shown[i + 1] - '1');
      // A field may hold a known text itself (the reason of a failed save).
      if (field < Fields.size()) out += UserErrorText(Fields[field]);
      ++i;
      continue;
    }
    out += Shown[i];
  }
  return out;
}

}  // namespace

std::string UserErrorText(std::string_view ModelText) {
  std::vector<std::string> fields;
  for (const TKnownText& known : kKnownTexts) {
    if (!Match(known.Model, ModelText, fields)) continue;
    if (known.CountField < 0) return Fill(Translate("ErrorText", known.Shown), fields);
    const std::string& number = fields[static_cast<size_t>(known.CountField)];
    int count = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), count);
    // Not a count after all: the text is not this one.
    if (error != std::errc{} || end != number.data() + number.size()) continue;
    return Fill(Translate("ErrorText", known.Shown, nullptr, count), fields);
  }
  return std::string(ModelText);
}
