// Turns template JSON into a fry::Template, checking every key, component type and field value.
#include "platform/assets/TemplateParser.h"

#include <cmath>

#include "platform/assets/JsonErrorText.h"
#include "platform/assets/JsonQuickReader.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Template.h"

namespace fry {

namespace {

using Json = nlohmann::json;

// Children nested deeper than this are refused: the copy is built recursively and a damaged or hostile
// file must not exhaust the stack.
constexpr int kMaxDepth = 64;

// The default name of a child that neither names itself nor comes from a template.
constexpr const char* kDefaultChildName = "GameObject";

// The last segment of an asset path: "Prefab/Food/Food" (or "...Food.json") -> "Food".
std::string BaseName(std::string_view assetPath) {
    const size_t slash = assetPath.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? assetPath : assetPath.substr(slash + 1);
    constexpr std::string_view kExt = ".json";
    if (base.size() > kExt.size() && base.substr(base.size() - kExt.size()) == kExt)
        base.remove_suffix(kExt.size());
    return std::string(base);
}

bool ReadVec3(const Json& j, Vec3& out, std::string& reason) {
    if (!j.is_array() || j.size() != 3) {
        reason = "expected [x, y, z] (three numbers)";
        return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (!j[i].is_number()) {
            reason = "expected [x, y, z] (three numbers)";
            return false;
        }
        const float v = j[i].get<float>();
        if (!std::isfinite(v)) {
            reason = "number out of range";
            return false;
        }
        out[static_cast<int>(i)] = v;
    }
    return true;
}

// Where a value stands in the document: a chain of the callers' keys and indices, so that the JSON pointer
// text of a message is only put together when something is wrong (most templates have no fault at all).
struct Where {
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);

    const Where* parent = nullptr;  // nullptr: the top level
    std::string_view key;           // an object's key, or
    size_t index = kNoIndex;        // a list's index

    Where Key(std::string_view k) const { return Where{this, k, kNoIndex}; }
    Where Index(size_t i) const { return Where{this, {}, i}; }

    std::string Pointer() const {
        if (!parent) return {};
        std::string out = parent->Pointer();
        out += '/';
        out += index != kNoIndex ? std::to_string(index) : JsonErrorText::PointerToken(key);
        return out;
    }
};

// One parse: the names used in messages and whether anything failed.
class Reader {
public:
    Reader(const ComponentRegistry* registry, const TemplateParser::Resolver& resolver,
           std::string_view assetPath, std::string_view file)
        : m_registry(registry), m_resolver(resolver), m_assetPath(assetPath), m_file(file) {}

    bool Failed() const { return m_failed; }

    void FailAtPosition(size_t line, size_t column, const std::string& reason) {
        m_failed = true;
        Log::Error("Template " + m_assetPath + " (" + m_file + ") line " + std::to_string(line) +
                   ", column " + std::to_string(column) + ": " + reason);
    }

    void Fail(const Where& where, const std::string& reason) {
        m_failed = true;
        const std::string pointer = where.Pointer();
        Log::Error("Template " + m_assetPath + " (" + m_file + ") at " +
                   (pointer.empty() ? std::string("the top level") : pointer) + ": " + reason);
    }

    // The document is the parser's own: the values a component keeps are moved out of it, not copied.
    void ReadNode(Json& j, const Where& ptr, bool isRoot, int depth, TemplateNode& out) {
        if (!j.is_object()) {
            Fail(ptr, "expected an object");
            return;
        }
        // The referenced copy is the base that the keys beside "template" then change.
        if (auto ref = j.find("template"); ref != j.end())
            ReadReference(*ref, ptr.Key("template"), isRoot, out);

        for (auto it = j.begin(); it != j.end(); ++it) {
            // Compared as views: a length differs before any byte is looked at.
            const std::string_view key = it.key();
            Json& v = it.value();
            const Where at = ptr.Key(key);
            std::string reason;
            if (key == "template") {
                continue;
            } else if (key == "comment") {
                // A note for whoever edits the file; the game reads nothing from it.
                if (!v.is_string()) Fail(at, "expected a string");
            } else if (key == "name") {
                if (v.is_string())
                    out.name = std::move(v.get_ref<std::string&>());
                else
                    Fail(at, "expected a string");
            } else if (key == "active") {
                if (v.is_boolean())
                    out.active = v.get<bool>();
                else
                    Fail(at, "expected true or false");
            } else if (key == "layer") {
                if (!v.is_string()) {
                    Fail(at, "expected a layer name");
                } else {
                    const std::string& name = v.get_ref<const std::string&>();
                    const int layer = Layers::NameToLayer(name);
                    if (layer < 0)
                        Fail(at, "unknown layer '" + name + "'");
                    else
                        out.layer = layer;
                }
            } else if (key == "tag") {
                if (v.is_string())
                    out.tag = std::move(v.get_ref<std::string&>());
                else
                    Fail(at, "expected a string");
            } else if (key == "position") {
                if (!ReadVec3(v, out.position, reason)) Fail(at, reason);
            } else if (key == "rotation") {
                Vec3 euler{0.f};
                if (ReadVec3(v, euler, reason))
                    out.rotation = math::QuatFromEuler(euler);
                else
                    Fail(at, reason);
            } else if (key == "scale") {
                if (v.is_number() && std::isfinite(v.get<float>()))
                    out.scale = Vec3(v.get<float>());
                else if (!ReadVec3(v, out.scale, reason))
                    Fail(at, "expected a number or [x, y, z] (three numbers)");
            } else if (key == "components") {
                ReadComponents(v, at, out);
            } else if (key == "children") {
                ReadChildren(v, at, depth, out);
            } else {
                Fail(at, "unknown key '" + std::string(key) + "'");
            }
        }
    }

private:
    void ReadReference(const Json& ref, const Where& at, bool isRoot, TemplateNode& out) {
        if (isRoot) {
            Fail(at, "only a child can name a template");
            return;
        }
        if (!ref.is_string()) {
            Fail(at, "expected a template path");
            return;
        }
        if (!m_resolver) {
            Fail(at, "template references cannot be loaded here");
            return;
        }
        std::string reason;
        TemplatePtr t = m_resolver(ref.get_ref<const std::string&>(), reason);
        if (t) {
            out = t->root;
        } else if (reason.empty()) {
            m_failed = true;  // the referenced template reported its own fault
        } else {
            Fail(at, reason);
        }
    }

    void ReadComponents(Json& list, const Where& ptr, TemplateNode& out) {
        if (!list.is_array()) {
            Fail(ptr, "expected a list of components");
            return;
        }
        out.components.reserve(out.components.size() + list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            TemplateComponent c;
            if (ReadComponent(list[i], ptr.Index(i), c)) out.components.push_back(std::move(c));
        }
    }

    bool ReadComponent(Json& j, const Where& ptr, TemplateComponent& out) {
        if (!j.is_object()) {
            Fail(ptr, "expected an object with a \"type\"");
            return false;
        }
        const auto typeIt = j.find("type");
        if (typeIt == j.end()) {
            Fail(ptr, "missing \"type\"");
            return false;
        }
        if (!typeIt->is_string()) {
            Fail(ptr.Key("type"), "expected a component type name");
            return false;
        }
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const ComponentTypeInfo* info = m_registry ? m_registry->Find(typeName) : nullptr;
        if (!info) {
            Fail(ptr.Key("type"), "unknown component type '" + typeName + "'");
            return false;
        }
        out.type = info;
        // Each value is tried on a throw-away component so that a copy never meets a value it cannot take.
        std::unique_ptr<Component> scratch = info->create();
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "type") continue;
            const Where at = ptr.Key(it.key());
            const FieldInfo* field = info->FindField(it.key());
            if (!field) {
                Fail(at, "component " + typeName + " has no field '" + it.key() + "'");
                ok = false;
                continue;
            }
            std::string error;
            if (!field->read(*scratch, it.value(), error)) {
                Fail(at, JsonErrorText::WithoutPrefix(error));
                ok = false;
                continue;
            }
            // Enum mappings quietly turn an unknown name into their first value; a field that writes itself
            // back as text must give back what it was given.
            const Json written = field->write(*scratch);
            if (written.is_string() && written != it.value()) {
                Fail(at, it.value().dump() + " is not a value of this field");
                ok = false;
                continue;
            }
        }
        if (!ok) return false;
        // The component's own object becomes its fields: its map is kept rather than built again key by key.
        Json fields = std::move(j);
        fields.erase("type");
        out.fields = std::move(fields);
        return true;
    }

    void ReadChildren(Json& list, const Where& ptr, int depth, TemplateNode& out) {
        if (!list.is_array()) {
            Fail(ptr, "expected a list of objects");
            return;
        }
        if (depth + 1 > kMaxDepth) {
            Fail(ptr, "children nested more than " + std::to_string(kMaxDepth) + " levels deep");
            return;
        }
        out.children.reserve(out.children.size() + list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            TemplateNode child;
            child.name = kDefaultChildName;
            ReadNode(list[i], ptr.Index(i), false, depth + 1, child);
            out.children.push_back(std::move(child));
        }
    }

    const ComponentRegistry* m_registry;
    const TemplateParser::Resolver& m_resolver;
    std::string m_assetPath;
    std::string m_file;
    bool m_failed = false;
};

}  // namespace

TemplateParser::TemplateParser(const ComponentRegistry* registry, Resolver resolver)
    : m_registry(registry), m_resolver(std::move(resolver)) {}

std::optional<Template> TemplateParser::Parse(std::string_view text, std::string_view assetPath,
                                              std::string_view file) const {
    Reader reader(m_registry, m_resolver, assetPath, file);
    Json doc;
    try {
        // nlohmann reads only what the quick reader declines, a broken file among it, for its exact message.
        if (!JsonQuickReader::Read(text, doc)) doc = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // nlohmann counts bytes from 1 up to the last one it read; that byte is where the text went wrong.
        size_t line = 0, column = 0;
        JsonErrorText::LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0, line, column);
        reader.FailAtPosition(line, column, JsonErrorText::ParseErrorReason(e.what()));
        return std::nullopt;
    } catch (const Json::out_of_range& e) {
        // A number too big for any type (1e999) is thrown as a range error, not a syntax error.
        size_t line = 0, column = 0;
        JsonErrorText::RangeErrorPosition(text, e.what(), line, column);
        reader.FailAtPosition(line, column, JsonErrorText::WithoutPrefix(e.what()));
        return std::nullopt;
    }
    Template t;
    t.path = std::string(assetPath);
    t.root.name = BaseName(assetPath);
    reader.ReadNode(doc, Where{}, true, 0, t.root);
    if (reader.Failed()) return std::nullopt;
    return t;
}

}  // namespace fry
