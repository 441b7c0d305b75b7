// Tests of the interface components' template names and fields, enumerations by name included.
#include <gtest/gtest.h>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiComponents.h"

namespace fry {
namespace {

// Exercises the registry that links template names to component types and their fields. Each test
// starts with a registry filled by RegisterUiComponents, looks up a type and a field by name, and
// passes JSON values through the field's reader into a component held on the stack. Accepted
// values are checked on the C++ members, one is written back to JSON, and refused ones must return
// false.
class UiComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterUiComponents(registry); }
    // Reads one field into a fresh component of the type; the error text when refused.
    template <class T>
    bool Read(T& target, const std::string& type, const std::string& field, const nlohmann::json& value,
              std::string& error) {
        const ComponentTypeInfo* info = registry.Find(type);
        // A failed lookup returns false and leaves error untouched, so false alone does not show
        // that a value was refused; the message does.
        if (!info) return false;
        const FieldInfo* f = info->FindField(field);
        if (!f) return false;
        return f->read(target, value, error);
    }
    ComponentRegistry registry;
};

TEST_F(UiComponentsTest, EveryComponentIsKnownByItsTemplateName) {
    for (const char* name : {"RectTransform", "Canvas", "CanvasGroup", "GraphicRaycaster", "Image", "Text",
                             "Shadow", "Outline", "Button", "EventTrigger", "TextMesh"}) {
        SCOPED_TRACE(name);
        const ComponentTypeInfo* info = registry.Find(name);
        // ASSERT stops the test here, since the next line dereferences info.
        ASSERT_NE(info, nullptr);
        EXPECT_NE(info->create(), nullptr);
    }
    // Lookup by C++ type reaches the same entry, whose template name differs from the class name.
    EXPECT_EQ(registry.Find<UIImage>()->name, "Image");
}

TEST_F(UiComponentsTest, FieldsReadTheirTemplateForms) {
    UIImage img;
    std::string error;
    EXPECT_TRUE(Read(img, "Image", "imageType", "Filled", error));
    EXPECT_TRUE(Read(img, "Image", "fillMethod", "Horizontal", error));
    EXPECT_TRUE(Read(img, "Image", "color", "#FF9D55FF", error));
    EXPECT_TRUE(Read(img, "Image", "fillAmount", 0.25, error));
    EXPECT_EQ(img.type, ImageType::Filled);
    EXPECT_EQ(img.fillMethod, FillMethod::Horizontal);
    // Green is the second pair of digits, so red comes first: 0x9D is 157, and 157 / 255 is about
    // 0.616.
    EXPECT_NEAR(img.color.g, 0x9D / 255.f, 1e-6f);
    EXPECT_FLOAT_EQ(img.fillAmount, 0.25f);

    Text text;
    EXPECT_TRUE(Read(text, "Text", "alignment", "MiddleCenter", error));
    EXPECT_TRUE(Read(text, "Text", "text", "Lv Max", error));
    EXPECT_EQ(text.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text.text, "Lv Max");
    // Writing gives the enumerator's name back, not its number, so the result can be read in
    // again.
    EXPECT_EQ(registry.Find("Text")->FindField("alignment")->write(text), nlohmann::json("MiddleCenter"));
}

TEST_F(UiComponentsTest, UnknownEnumerationValuesAreRefused) {
    UIImage img;
    std::string error;
    EXPECT_FALSE(Read(img, "Image", "imageType", "Sliced", error));
    EXPECT_NE(error.find("unknown image type: \"Sliced\""), std::string::npos) << error;
    // A bare number is refused too, not cast to an enumerator.
    EXPECT_FALSE(Read(img, "Image", "fillMethod", 7, error));
    EXPECT_EQ(img.type, ImageType::Simple);
}

}  // namespace
}  // namespace fry
