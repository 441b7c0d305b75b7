// Registers the navigation folder's component types.
#include "platform/nav/NavComponents.h"

#include <array>

#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/scene/ComponentFields.h"
#include "platform/scene/JsonEnum.h"

namespace fry {

namespace {
// Ties the names used in templates to the navigation components' members. RegisterNavComponents
// gives the registry each type with its fields as member pointers, and the two JSON functions
// convert AvoidanceQuality through this table. The names stand in the order of the enum's values,
// so 2 is Medium.
constexpr std::array<const char*, 4> kAvoidanceQualities{"None", "Low", "Medium", "High"};
}  // namespace

// The JSON library finds this pair by argument-dependent lookup, so both must keep their names and
// stay in the enum's namespace.
void to_json(nlohmann::json& j, AvoidanceQuality v) {
    j = WriteEnum(v, kAvoidanceQualities);
}
void from_json(const nlohmann::json& j, AvoidanceQuality& v) {
    ReadEnum(j, v, kAvoidanceQualities, "avoidance quality");
}

// The strings are what templates refer to: renaming a member is free, renaming its string is not.
void RegisterNavComponents(ComponentRegistry& registry) {
    registry.Register<NavArea>("NavArea").Field("center", &NavArea::center).Field("size", &NavArea::size);
    registry.Register<NavObstacle>("NavObstacle")
        .Field("center", &NavObstacle::center)
        .Field("size", &NavObstacle::size);
    registry.Register<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("avoidance", &NavMeshAgent::avoidance)
        .Field("avoidanceQuality", &NavMeshAgent::avoidanceQuality)
        .Field("squeezePastAfter", &NavMeshAgent::squeezePastAfter);
}

}  // namespace fry
