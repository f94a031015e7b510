// The tool's JSON values, read and printed through nlohmann's library. Its SAX interface builds
// our values directly, so that a key given twice and runaway nesting can be refused with the
// path they occur at; printing goes through its ordered documents, which keep the keys in the
// order they were set.

#include "Json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace jigsaw::tool {
namespace {

using TOrdered = nlohmann::ordered_json;

constexpr size_t kMaxDepth = 256;

[[noreturn]] void TypeError(std::string_view what, const char* type) {
    throw std::runtime_error(std::string(what) + " must be " + type);
}

// Line and column (both from 1) of a byte offset, as an editor counts them: bytes, not
// characters, since that is what the offset counts.
std::string Position(std::string_view text, size_t offset) {
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// Builds TJson values from the parser's events. The stack holds the open containers and, for
// objects, the key whose value comes next.
class TBuilder : public nlohmann::json_sax<TOrdered> {
  public:
    explicit TBuilder(std::string_view text) : FText(text) {}

    TJson Take() { return std::move(FRoot); }

    bool null() override { return Add(TJson()); }
    bool boolean(bool value) override { return Add(TJson(value)); }
    bool number_integer(number_integer_t value) override {
        return Add(TJson(static_cast<long long>(value)));
    }
    bool number_unsigned(number_unsigned_t value) override {
        // Beyond the signed range a value can only be a real number here, as before.
        if (value > static_cast<number_unsigned_t>(INT64_MAX))
            return Add(TJson(static_cast<double>(value)));
        return Add(TJson(static_cast<long long>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override {
        return Add(TJson(static_cast<double>(value)));
    }
    bool string(string_t& value) override { return Add(TJson(std::move(value))); }
    bool binary(binary_t&) override { return Add(TJson()); }

    bool start_object(std::size_t) override { return Open(TJson::Object()); }
    bool key(string_t& key) override {
        TOpen& top = FStack.back();
        if (top.Value.Get(key) != nullptr)
            throw std::runtime_error("JSON error: " + Path(false) + (FStack.size() > 1 ? "." : "") +
                                     key + " is given twice");
        top.Key = std::move(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(TJson::Array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // The library's text starts with its own error number and position; ours gives the
        // position as line and column and keeps only the reason.
        std::string why = ex.what();
        if (auto colon = why.find(": "); colon != std::string::npos) why = why.substr(colon + 2);
        throw std::runtime_error("JSON error at " +
                                 Position(FText, position > 0 ? position - 1 : 0) + ": " + why);
    }

  private:
    struct TOpen {
        TJson Value;
        std::string Key;
    };

    bool Open(TJson container) {
        if (FStack.size() >= kMaxDepth)
            throw std::runtime_error("JSON error: " + Path(true) + " is nested too deeply");
        FStack.push_back({std::move(container), {}});
        return true;
    }
    bool Close() {
        TJson done = std::move(FStack.back().Value);
        FStack.pop_back();
        return Add(std::move(done));
    }
    bool Add(TJson value) {
        if (FStack.empty()) {
            FRoot = std::move(value);
        } else if (FStack.back().Value.IsObject()) {
            FStack.back().Value.Set(FStack.back().Key, std::move(value));
        } else {
            FStack.back().Value.Push(std::move(value));
        }
        return true;
    }
    // Where the parser is, in the manifest's own notation (Pictures[0].File): the place of the
    // innermost open container, or with `includeTop` of the value that comes next in it.
    std::string Path(bool includeTop) const {
        std::string path;
        for (const TOpen& open : FStack) {
            if (&open == &FStack.back() && !includeTop) break;
            if (open.Value.IsObject()) {
                path += (path.empty() ? "" : ".") + open.Key;
            } else {
                path += "[" + std::to_string(open.Value.AsArray().size()) + "]";
            }
        }
        return path;
    }

    std::string_view FText;
    TJson FRoot;
    std::vector<TOpen> FStack;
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

namespace {

TOrdered ToOrdered(const TJson& value) {
    if (value.IsNull()) return nullptr;
    if (value.IsBool()) return value.AsBool();
    if (value.IsInteger()) return value.AsInteger();
    if (value.IsNumber()) {
        const double d = value.AsNumber();
        // The library would print 4.0; the tool has always printed 4, which reads back the same.
        if (std::isfinite(d) && std::floor(d) == d && std::abs(d) < 9.0e15)
            return static_cast<int64_t>(d);
        if (!std::isfinite(d)) return nullptr;
        return d;
    }
    if (value.IsString()) return value.AsString();
    if (value.IsArray()) {
        TOrdered array = TOrdered::array();
        for (const TJson& item : value.AsArray()) array.push_back(ToOrdered(item));
        return array;
    }
    TOrdered object = TOrdered::object();
    for (const auto& [key, item] : value.AsObject()) object[key] = ToOrdered(item);
    return object;
}

}  // namespace

std::string TJson::Dump(int indent) const {
    return ToOrdered(*this).dump(indent > 0 ? indent : -1, ' ', false,
                                 TOrdered::error_handler_t::replace);
}

TJson TJson::Parse(std::string_view text) {
    TBuilder builder(text);
    TOrdered::sax_parse(text.begin(), text.end(), &builder);
    return builder.Take();
}

}  // namespace jigsaw::tool
