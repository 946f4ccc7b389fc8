# Loading a fully populated device into the model, against reading its properties directly.
tavex_bench(bench_model ${CMAKE_CURRENT_SOURCE_DIR}/model_load.cpp OWN_MAIN DEPS tavex_model tavex_lns_sim tavex_lns SQLite::SQLite3)
