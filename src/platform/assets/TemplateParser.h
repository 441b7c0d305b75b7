// Turns the JSON text of a scene-object template into a checked fry::Template.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Template.h"

namespace fry {

class ComponentRegistry;

class TemplateParser {
public:
    // Loads a template that a child names with "template". On failure it returns nullptr and either sets
    // `reason` (the parser logs it at the reference) or leaves it empty when the failure was logged already.
    using Resolver = std::function<TemplatePtr(std::string_view path, std::string& reason)>;

    // Without a resolver, any "template" reference is an error.
    explicit TemplateParser(const ComponentRegistry* registry, Resolver resolver = {});

    // `assetPath` names the template in messages and gives the root its default name; `file` is where the
    // text came from. Every fault is logged once (syntax errors with line and column, the rest with the
    // JSON pointer of the value); with any fault the result is empty.
    std::optional<Template> Parse(std::string_view text, std::string_view assetPath,
                                  std::string_view file) const;

private:
    const ComponentRegistry* m_registry;
    Resolver m_resolver;
};

}  // namespace fry
