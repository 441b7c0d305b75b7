// A component that keeps the label on its object in the current text language.
#pragma once

#include <optional>
#include <string>

#include "framework/core/Subscription.h"
#include "platform/scene/Component.h"

namespace fry {

class ComponentRegistry;
class Text;

class LangProxy : public Component {
public:
    // The text key, set per label in the template; empty: the label's own text is the key.
    std::string key;
    // The key in use.
    std::string langKey;
    // The label on the same object.
    Text* txt = nullptr;

    // The label shows langKey's text in the language just set (if the label is still there).
    void OnLangChange();

    static void Register(ComponentRegistry& registry);

protected:
    // Finds the label, shows its key's text and starts listening for language changes.
    void Awake() override;

private:
    // The label listens for as long as it lives; a destroyed one is not called any more.
    std::optional<Subscription> m_langChange;
};

}  // namespace fry
