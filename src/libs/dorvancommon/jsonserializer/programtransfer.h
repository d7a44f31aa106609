// Sending a local program to a terminal: the host's start and stop
// parameters, the announcement and its answer, and the closing confirmation.
// Every key is optional when read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/editingrecords.h"
#include "jsonserializer/fontrecords.h"
#include "jsonserializer/transferrecords.h"

namespace ns {

// Host-side start parameters; the nested path set and font list are each read by their own record
// types.
struct StartTransferProgram {
    std::string sn;
    std::string iconPath;
    std::string iconName;
    SendProgramFilePaths sendProgramFilePaths;  // both of its keys required
    std::string programName;
    std::string deviceIdentifier;
    bool startPlayAfterTransferred = false;  // read from a number: non-zero is true
    bool insertPlay = false;                 // likewise
    std::string localFontPath;
    std::vector<UpdateFontInfo> fonts;
};

// A single name and identifier pair, held as one record and not a list.
struct Solutions {
    std::string name;
    std::string identifier;
};

// Body of the start-transfer request.
struct TransferProgram {
    std::string deviceIdentifier;
    // Read through rec::I64 rather than the numbers-only I64Strict that TransferFileInfo uses.
    int64_t totalSize = 0;
    std::string type;
    int32_t source = 0;
    // Read as a plain JSON bool, unlike the number-coded flags of StartTransferProgram.
    bool local = false;
    Solutions solutions;
};

// Wraps the announcement body together with sn, each under its own key.
struct TransferProgramInfo {
    std::string sn;
    TransferProgram transferProgram;
};

// The terminal's per-program reply inside its answer; uploadUrl is read from the g_jUploaUrl key.
struct AppliedInfos {
    std::string name;
    std::string identifier;
    std::string uploadUrl;
    int32_t statusCode = 0;
    int32_t source = 0;
};

// The terminal's answer to the start request.
struct TransferProgramResponseData {
    bool canTranster = false;
    std::string uploadMediaUrl;
    AppliedInfos appliedInfos;
    // Every directory entry of the answer, each read by the DirectoryInfos record.
    std::vector<DirectoryInfos> directoryInfos;
};

// Byte progress of a transfer; both counts go through rec::I64Strict.
struct TransferFileInfo {
    int64_t bytesSent = 0;  // numbers only
    int64_t bytesTotal = 0;
};

struct ConfirmedInfos {
    std::string identifier;
    std::string name;
    std::string planListUrl;
    std::string thumbnailUrl;
    bool isSupportMd5Checkout = false;
    int32_t source = 0;
};

// Body of the end-transfer request.
struct EndTransferProgramInfo {
    // A plain JSON bool, not number-coded like startPlayAfterTransferred.
    bool playImmediately = false;
    ConfirmedInfos confirmedInfos;
};

struct EndTransferProgram {
    std::string sn;
    EndTransferProgramInfo endTransferProgramInfo;
};

// Stop request naming the program by text.
struct StopProgramTransfer {
    std::string sn;
    std::string programName;
};

// Defined by the DORVAN_JSON_RECORD entries in programtransfer.cpp. Because they sit in namespace
// ns beside the structs, nlohmann's argument-dependent lookup finds them, so json values convert
// to and from these types directly and nested members convert through the same overloads.
void to_json(nlohmann::json& j, const StartTransferProgram& r);
void from_json(const nlohmann::json& j, StartTransferProgram& r);
void to_json(nlohmann::json& j, const Solutions& r);
void from_json(const nlohmann::json& j, Solutions& r);
void to_json(nlohmann::json& j, const TransferProgram& r);
void from_json(const nlohmann::json& j, TransferProgram& r);
void to_json(nlohmann::json& j, const TransferProgramInfo& r);
void from_json(const nlohmann::json& j, TransferProgramInfo& r);
void to_json(nlohmann::json& j, const AppliedInfos& r);
void from_json(const nlohmann::json& j, AppliedInfos& r);
void to_json(nlohmann::json& j, const TransferProgramResponseData& r);
void from_json(const nlohmann::json& j, TransferProgramResponseData& r);
void to_json(nlohmann::json& j, const TransferFileInfo& r);
void from_json(const nlohmann::json& j, TransferFileInfo& r);
void to_json(nlohmann::json& j, const ConfirmedInfos& r);
void from_json(const nlohmann::json& j, ConfirmedInfos& r);
void to_json(nlohmann::json& j, const EndTransferProgramInfo& r);
void from_json(const nlohmann::json& j, EndTransferProgramInfo& r);
void to_json(nlohmann::json& j, const EndTransferProgram& r);
void from_json(const nlohmann::json& j, EndTransferProgram& r);
void to_json(nlohmann::json& j, const StopProgramTransfer& r);
void from_json(const nlohmann::json& j, StopProgramTransfer& r);

}  // namespace ns
