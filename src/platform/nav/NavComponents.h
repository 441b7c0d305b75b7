// Registers the navigation folder's component types so templates can name them.
#pragma once

namespace fry {
class ComponentRegistry;
// "NavArea" (center, size), "NavObstacle" (center, size) and "NavMeshAgent" (speed, acceleration,
// angularSpeed, stoppingDistance, radius, height, updateRotation, avoidance, avoidanceQuality).
void RegisterNavComponents(ComponentRegistry& registry);
}  // namespace fry
