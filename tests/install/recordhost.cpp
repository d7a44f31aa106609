// A C++ host built against an installed copy of the kit, as the README shows:
// it includes a record header and converts a search answer both ways through
// the library's exported pairs. Exits 0 when what it wrote reads back.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "dorvancore.h"
#include "jsonserializer/terminalsearch.h"

int main() {
    const nlohmann::json body = nlohmann::json::parse(
        R"({"sn":"SN1","tcpPort":16603,"remainSpace":16611111111111111111111111111111111111111111111111111103})");
    const auto record = body.get<ns::SearchResponseData>();
    const nlohmann::json written = record;
    const auto again = written.get<ns::SearchResponseData>();
    const nlohmann::json rewritten = again;
    std::printf("%s\n", rewritten.dump().c_str());
    const bool ok = again.sn == "SN1" && again.tcpPort == 16603 && written == rewritten &&
                    rewritten.at("remainSpace").is_number_float();
    return ok ? 0 : 1;
}
