#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/MemoryStream.h"

namespace jigsaw {

// One typed parameter of a script: a kind and a block of bytes.
struct TScriptParamEntry {
    // Kind 2 is text in the Windows-1252 code page; other kinds are carried unchanged.
    int32_t ParamType = 0;
    std::vector<uint8_t> Data;

    [[nodiscard]] uint32_t Size() const noexcept { return static_cast<uint32_t>(Data.size()); }
};

inline constexpr int32_t kTextParam = 2;

// The ordered parameter list of a script item.
class TScriptParameter {
  public:
    TScriptParameter() = default;
    TScriptParameter(const TScriptParameter&) = delete;
    TScriptParameter& operator=(const TScriptParameter&) = delete;

    // Appends an entry holding its own copy of `size` bytes from `data`.
    TScriptParamEntry& AddParam(int32_t kind, uint32_t size, const void* data);
    TScriptParamEntry& AddText(const std::string& text);
    // The entry at `index`; std::out_of_range outside 0 .. Count() - 1.
    [[nodiscard]] const TScriptParamEntry& Params(int index) const;
    void DeleteParam(int index);
    void ClearParams() noexcept { FEntries.clear(); }
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(FEntries.size()); }

    // The text of the one and only entry when it is of kind 2; nothing otherwise. This is what
    // a script that opens a document hands to the shell.
    [[nodiscard]] std::optional<std::string> SingleText() const;

    void Assign(const TScriptParameter& source);

    void SaveToStream(TMemoryStream& stream) const;
    // Appends the entries of the stream to those already held. Raises EScriptParamErr
    // "Invalid script parameter stream." when the stream does not begin with the start tag.
    void LoadFromStream(TMemoryStream& stream);

  private:
    std::vector<TScriptParamEntry> FEntries;
};

}  // namespace jigsaw
