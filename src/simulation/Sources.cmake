# Sources of the world simulation (views, production line, workers).
set(FRY_SIMULATION_SOURCES
)
