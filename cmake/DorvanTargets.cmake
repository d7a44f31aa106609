# Every library directory compiles all of its sources (recursively), so a new
# class is a new file pair and nothing else.
function(dorvan_glob_sources out dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# Heavy headers compiled once per target.
set(DORVAN_PCH_HEADERS
  <string> <vector> <map> <memory> <functional> <mutex> <thread> <atomic>
  <chrono> <cstdint> <nlohmann/json.hpp> <spdlog/spdlog.h>)
