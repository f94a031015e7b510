#include "Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace jigsaw::tool {
namespace {

[[noreturn]] void TypeError(std::string_view what, const char* type) {
    throw std::runtime_error(std::string(what) + " must be " + type);
}

void AppendEscaped(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

class TParser {
  public:
    explicit TParser(std::string_view text) : FText(text) {}

    TJson Document() {
        TJson value = Value(0);
        SkipSpace();
        if (FPos != FText.size()) Fail("unexpected text after the document");
        return value;
    }

  private:
    static constexpr int kMaxDepth = 256;

    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error("JSON error at offset " + std::to_string(FPos) + ": " + why);
    }
    void SkipSpace() {
        while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\n' ||
                                       FText[FPos] == '\r' || FText[FPos] == '\t'))
            ++FPos;
    }
    bool Eat(char c) {
        SkipSpace();
        if (FPos < FText.size() && FText[FPos] == c) {
            ++FPos;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Eat(c)) Fail(std::string("expected '") + c + "'");
    }
    bool Word(std::string_view word) {
        if (FText.substr(FPos, word.size()) != word) return false;
        FPos += word.size();
        return true;
    }

    TJson Value(int depth) {
        if (depth > kMaxDepth) Fail("nested too deeply");
        SkipSpace();
        if (FPos >= FText.size()) Fail("unexpected end");
        char c = FText[FPos];
        if (c == '{') return ObjectValue(depth);
        if (c == '[') return ArrayValue(depth);
        if (c == '"') return TJson(String());
        if (Word("true")) return TJson(true);
        if (Word("false")) return TJson(false);
        if (Word("null")) return TJson();
        return Number();
    }

    TJson ObjectValue(int depth) {
        Expect('{');
        TJson object = TJson::Object();
        if (Eat('}')) return object;
        do {
            SkipSpace();
            if (FPos >= FText.size() || FText[FPos] != '"') Fail("expected a key");
            std::string key = String();
            Expect(':');
            object.Set(key, Value(depth + 1));
        } while (Eat(','));
        Expect('}');
        return object;
    }

    TJson ArrayValue(int depth) {
        Expect('[');
        TJson array = TJson::Array();
        if (Eat(']')) return array;
        do {
            array.Push(Value(depth + 1));
        } while (Eat(','));
        Expect(']');
        return array;
    }

    uint32_t Hex4() {
        if (FPos + 4 > FText.size()) Fail("short \\u escape");
        uint32_t v = 0;
        auto [end, ec] = std::from_chars(FText.data() + FPos, FText.data() + FPos + 4, v, 16);
        if (ec != std::errc() || end != FText.data() + FPos + 4) Fail("bad \\u escape");
        FPos += 4;
        return v;
    }

    std::string String() {
        ++FPos;  // opening quote
        std::string out;
        while (FPos < FText.size()) {
            char c = FText[FPos++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (FPos >= FText.size()) break;
            char e = FText[FPos++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t cp = Hex4();
                    if (cp >= 0xD800 && cp < 0xDC00 && Word("\\u")) {
                        uint32_t low = Hex4();
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default:
                    Fail("bad escape");
            }
        }
        Fail("unterminated string");
    }

    TJson Number() {
        size_t start = FPos;
        if (FPos < FText.size() && FText[FPos] == '-') ++FPos;
        bool isReal = false;
        while (FPos < FText.size()) {
            char c = FText[FPos];
            if (c >= '0' && c <= '9') {
                ++FPos;
            } else if (c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-') {
                isReal = true;
                ++FPos;
            } else {
                break;
            }
        }
        std::string_view digits = FText.substr(start, FPos - start);
        if (digits.empty() || digits == "-") Fail("expected a value");
        if (!isReal) {
            int64_t v = 0;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
            if (ec == std::errc() && end == digits.data() + digits.size())
                return TJson(static_cast<long long>(v));
        }
        std::string copy(digits);
        char* end = nullptr;
        double d = std::strtod(copy.c_str(), &end);
        if (end != copy.c_str() + copy.size()) Fail("bad number");
        return TJson(d);
    }

    std::string_view FText;
    size_t FPos = 0;
};

}  // namespace

TJson& TJson::Set(const std::string& key, TJson value) {
    if (IsNull()) FValue = TObject{};
    auto& object = std::get<TObject>(FValue);
    for (auto& [k, v] : object) {
        if (k == key) {
            v = std::move(value);
            return v;
        }
    }
    object.emplace_back(key, std::move(value));
    return object.back().second;
}

const TJson* TJson::Get(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (const auto& [k, v] : std::get<TObject>(FValue))
        if (k == key) return &v;
    return nullptr;
}

TJson& TJson::Push(TJson value) {
    if (IsNull()) FValue = TArray{};
    auto& array = std::get<TArray>(FValue);
    array.push_back(std::move(value));
    return array.back();
}

bool TJson::AsBool(std::string_view what) const {
    if (!IsBool()) TypeError(what, "true or false");
    return std::get<bool>(FValue);
}

int64_t TJson::AsInteger(std::string_view what) const {
    if (IsInteger()) return std::get<int64_t>(FValue);
    if (std::holds_alternative<double>(FValue)) {
        double d = std::get<double>(FValue);
        if (std::floor(d) == d && std::abs(d) < 9.0e18) return static_cast<int64_t>(d);
    }
    TypeError(what, "an integer");
}

double TJson::AsNumber(std::string_view what) const {
    if (IsInteger()) return static_cast<double>(std::get<int64_t>(FValue));
    if (!std::holds_alternative<double>(FValue)) TypeError(what, "a number");
    return std::get<double>(FValue);
}

const std::string& TJson::AsString(std::string_view what) const {
    if (!IsString()) TypeError(what, "a string");
    return std::get<std::string>(FValue);
}

const TJson::TArray& TJson::AsArray(std::string_view what) const {
    if (!IsArray()) TypeError(what, "an array");
    return std::get<TArray>(FValue);
}

const TJson::TObject& TJson::AsObject(std::string_view what) const {
    if (!IsObject()) TypeError(what, "an object");
    return std::get<TObject>(FValue);
}

void TJson::DumpTo(std::string& out, int indent, int depth) const {
    auto newline = [&](int d) {
        if (indent <= 0) return;
        out += '\n';
        out.append(static_cast<size_t>(indent * d), ' ');
    };
    if (IsNull()) {
        out += "null";
    } else if (IsBool()) {
        out += std::get<bool>(FValue) ? "true" : "false";
    } else if (IsInteger()) {
        out += std::to_string(std::get<int64_t>(FValue));
    } else if (std::holds_alternative<double>(FValue)) {
        double d = std::get<double>(FValue);
        if (!std::isfinite(d)) {
            out += "null";
        } else {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.17g", d);
            // Prefer the shortest text that reads back as the same value.
            for (int precision = 1; precision <= 17; ++precision) {
                char shortBuf[32];
                std::snprintf(shortBuf, sizeof shortBuf, "%.*g", precision, d);
                if (std::strtod(shortBuf, nullptr) == d) {
                    std::snprintf(buf, sizeof buf, "%s", shortBuf);
                    break;
                }
            }
            out += buf;
        }
    } else if (IsString()) {
        AppendEscaped(out, std::get<std::string>(FValue));
    } else if (IsArray()) {
        const auto& array = std::get<TArray>(FValue);
        out += '[';
        for (size_t i = 0; i < array.size(); ++i) {
            if (i) out += ',';
            newline(depth + 1);
            array[i].DumpTo(out, indent, depth + 1);
        }
        if (!array.empty()) newline(depth);
        out += ']';
    } else {
        const auto& object = std::get<TObject>(FValue);
        out += '{';
        for (size_t i = 0; i < object.size(); ++i) {
            if (i) out += ',';
            newline(depth + 1);
            AppendEscaped(out, object[i].first);
            out += indent > 0 ? ": " : ":";
            object[i].second.DumpTo(out, indent, depth + 1);
        }
        if (!object.empty()) newline(depth);
        out += '}';
    }
}

std::string TJson::Dump(int indent) const {
    std::string out;
    DumpTo(out, indent, 0);
    return out;
}

TJson TJson::Parse(std::string_view text) {
    return TParser(text).Document();
}

}  // namespace jigsaw::tool
