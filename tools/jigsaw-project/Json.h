#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace jigsaw::tool {

// A JSON value as the tool's commands build and read it. Reading and printing JSON text is left
// to nlohmann's library (see Json.cpp); this class keeps the small interface every caller uses,
// and pointers to the values inside an object or an array, which `Get` answers, stay valid as
// long as the document does.
class TJson {
  public:
    using TArray = std::vector<TJson>;
    // Keys keep their insertion order so printed objects read in the order fields are declared.
    using TObject = std::vector<std::pair<std::string, TJson>>;

    TJson() = default;  // null
    TJson(std::nullptr_t) {}
    TJson(bool value) : FValue(value) {}
    TJson(int value) : FValue(static_cast<int64_t>(value)) {}
    TJson(unsigned value) : FValue(static_cast<int64_t>(value)) {}
    TJson(long value) : FValue(static_cast<int64_t>(value)) {}
    TJson(long long value) : FValue(static_cast<int64_t>(value)) {}
    TJson(unsigned long value) : FValue(static_cast<int64_t>(value)) {}
    TJson(unsigned long long value) : FValue(static_cast<int64_t>(value)) {}
    TJson(double value) : FValue(value) {}
    TJson(const char* value) : FValue(std::string(value)) {}
    TJson(std::string value) : FValue(std::move(value)) {}
    TJson(TArray value) : FValue(std::move(value)) {}
    TJson(TObject value) : FValue(std::move(value)) {}

    [[nodiscard]] static TJson Object() { return TJson(TObject{}); }
    [[nodiscard]] static TJson Array() { return TJson(TArray{}); }

    // Object access: Set appends or replaces; Get answers nullptr when the key is absent.
    TJson& Set(const std::string& key, TJson value);
    [[nodiscard]] const TJson* Get(std::string_view key) const;
    // Array access.
    TJson& Push(TJson value);

    [[nodiscard]] bool IsNull() const { return std::holds_alternative<std::monostate>(FValue); }
    [[nodiscard]] bool IsBool() const { return std::holds_alternative<bool>(FValue); }
    [[nodiscard]] bool IsInteger() const { return std::holds_alternative<int64_t>(FValue); }
    [[nodiscard]] bool IsNumber() const {
        return IsInteger() || std::holds_alternative<double>(FValue);
    }
    [[nodiscard]] bool IsString() const { return std::holds_alternative<std::string>(FValue); }
    [[nodiscard]] bool IsArray() const { return std::holds_alternative<TArray>(FValue); }
    [[nodiscard]] bool IsObject() const { return std::holds_alternative<TObject>(FValue); }

    // Typed reads; a value of another type raises std::runtime_error naming `what`.
    [[nodiscard]] bool AsBool(std::string_view what = "value") const;
    [[nodiscard]] int64_t AsInteger(std::string_view what = "value") const;
    [[nodiscard]] double AsNumber(std::string_view what = "value") const;
    [[nodiscard]] const std::string& AsString(std::string_view what = "value") const;
    [[nodiscard]] const TArray& AsArray(std::string_view what = "value") const;
    [[nodiscard]] const TObject& AsObject(std::string_view what = "value") const;

    // Pretty-printed with two-space indentation (compact with 0); strings must be UTF-8, and a
    // byte that is not is printed as U+FFFD. A real number with an integral value is printed
    // without a fraction, as an integer would be.
    [[nodiscard]] std::string Dump(int indent = 2) const;
    // Parses a whole document. A syntax error raises std::runtime_error "JSON error at line L,
    // column C: ..."; so do a key given twice in one object (naming its path, since the one
    // given first would otherwise be lost without a word) and nesting deeper than 256 levels.
    [[nodiscard]] static TJson Parse(std::string_view text);

  private:
    std::variant<std::monostate, bool, int64_t, double, std::string, TArray, TObject> FValue;
};

}  // namespace jigsaw::tool
