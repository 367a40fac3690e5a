// NamedEnumCodec: reads an enumeration written in scene files as one of a fixed set of words.
// Specialise FieldCodec<MyEnum> with Read calling ReadNamedEnum(j, out, ctx, path, {{"Word", MyEnum::Word}, ...}).
#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/assets/FieldReader.hpp"

namespace Skyvane::Engine {

template <class E>
void ReadNamedEnum(const nlohmann::json& j, E& out, LoadContext& ctx, const std::string& path,
                   std::initializer_list<std::pair<const char*, E>> names) {
    std::string expected;
    for (const auto& [word, value] : names) {
        if (j.is_string() && j.get<std::string>() == word) {
            out = value;
            return;
        }
        expected += expected.empty() ? "" : ", ";
        expected += std::string("\"") + word + "\"";
    }
    throw AssetError(ctx.file(), path, "expected one of " + expected);
}

}  // namespace Skyvane::Engine
