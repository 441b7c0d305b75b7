# The list of benchmark programs: fry_bench(<name> <sources>).
fry_bench(bench_prefs ${CMAKE_CURRENT_LIST_DIR}/PrefStoreBench.cpp)
fry_bench(bench_templates ${CMAKE_CURRENT_LIST_DIR}/TemplateBench.cpp)
fry_bench(bench_physics ${CMAKE_CURRENT_LIST_DIR}/PhysicsBench.cpp)
fry_bench(bench_send ${CMAKE_CURRENT_LIST_DIR}/SendBench.cpp)
fry_bench(bench_tweens ${CMAKE_CURRENT_LIST_DIR}/TweenBench.cpp)
fry_bench(bench_render ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp)
fry_bench(bench_ui ${CMAKE_CURRENT_LIST_DIR}/UiBench.cpp)
fry_bench(bench_scene ${CMAKE_CURRENT_LIST_DIR}/SceneBench.cpp)
