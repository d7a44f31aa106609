// Feeds any datagram to the search-answer reader the way the search socket
// hands it on: the frame is decoded, a search answer's body is read as a
// terminal description and written again for the host. The first byte picks
// whether the rest is taken as the datagram or as the body of a well-formed
// search answer, so the reader is reached without guessing checksums.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "bitconverter.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/terminalsearch.h"
#include "protocolanalysis.h"

namespace {

void searchFuzzCheck(bool ok) {
    if (!ok) std::abort();
}

void readAnswer(const std::string& body) {
    ns::SearchResponseData record;
    try {
        ns::from_string(body, record);
    } catch (const nlohmann::json::exception&) {
        return;  // dropped as no terminal description
    }
    record.ip = "127.0.0.1";
    std::string text;
    ns::to_string(record, text);
    ns::SearchResponseData again;
    ns::from_string(text, again);
    searchFuzzCheck(again.sn == record.sn && again.tcpPort == record.tcpPort && again.ftpPort == record.ftpPort);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string datagram = rest;
    if (data[0] & 1) {
        datagram.clear();
        ProtocolAnalysis::getAlphaByteArray(datagram, 0, 0, ProtocolAnalysis::MarkerSearch, 0, 0, false, rest);
    }
    Alpha alpha;
    ProtocolAnalysis::analysisRcvData(datagram, alpha);
    if (alpha.header.marker != ProtocolAnalysis::MarkerSearch) return 0;
    searchFuzzCheck(alpha.body.size() <= datagram.size());
    readAnswer(alpha.body);
    return 0;
}
