// Labels that follow the text language.
#include "framework/refdata/LangProxy.h"

#include "framework/core/Send.h"
#include "framework/refdata/RefLanguage.h"
#include "platform/scene/ComponentFields.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace fry {

void LangProxy::Register(ComponentRegistry& registry) {
    registry.Register<LangProxy>("LangProxy").Field("key", &LangProxy::key);
}

void LangProxy::Awake() {
    txt = gameObject().GetComponent<Text>();
    if (!txt) return;
    langKey = !key.empty() ? key : txt->text;
    txt->text = RefLanguage::GetValue(langKey);
    m_langChange.emplace(SendType::LangChange, this, &LangProxy::OnLangChange);
}

void LangProxy::OnLangChange() {
    // The label may have been removed from the object since.
    Text* label = gameObject().GetComponent<Text>();
    if (!label || label != txt) return;
    txt->text = RefLanguage::GetValue(langKey);
}

}  // namespace fry
