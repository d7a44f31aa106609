/*
 * Checks the framing layer: building frames from fields, decoding received bytes into an Alpha
 * header and body, and cutting whole frames out of a byte stream. A frame is a 24-byte
 * little-endian header followed by the body. The header holds magic at 0, sequence at 4, marker at
 * 8, arg1 at 10, arg2 at 12, body length at 16, data checksum at 20 and header checksum at 22. The
 * header checksum is a sum over the first 22 bytes taken as signed chars. Fixed sample frames
 * anchor the encoder, and the decoder and cutter face short, garbled and oversized input.
 */
#include <gtest/gtest.h>

#include "dorvanrequestdata.h"
#include "protocolanalysis.h"

namespace {

// Each int is narrowed to char, so values above 127 such as 0xFF land as the intended byte.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// Both frames have empty bodies. Their last two bytes are the header checksum, little-endian:
// 0xCB,0x01 is 459 and 0x83,0x00 is 131.
const std::string kHeartbeat = bytes({0x4D, 0x4C, 0x45, 0x4B, 0, 0, 0, 0, 0x4F, 0x50, 0x03, 0x00,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xCB, 0x01});
const std::string kSearch = bytes({0x4D, 0x4C, 0x45, 0x4B, 0xFF, 0xFF, 0xFF, 0xFF, 0x55, 0x88, 0x81,
                                    0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x83, 0x00});

TEST(ProtocolAnalysis, WorkedHeartbeatAndSearchFrames) {
    EXPECT_EQ(ProtocolAnalysis::heartbeatFrame(), kHeartbeat);
    EXPECT_EQ(ProtocolAnalysis::searchFrame(), kSearch);
    // In the heartbeat every byte is below 0x80, so the plain sum is 459. In the search frame the
    // four 0xFF bytes count as -1 each, and 0x88 and 0x81 as -120 and -127: 297 - 4 + 85 - 120 -
    // 127 = 131.
    EXPECT_EQ(ProtocolAnalysis::getPackageHeaderCheckSum(kHeartbeat, 0, 22), 459);
    EXPECT_EQ(ProtocolAnalysis::getPackageHeaderCheckSum(kSearch, 0, 22), 131);

    std::string built;
    // Arguments are magic, sequence, marker, arg1, arg2, a flag and the body. The sequence -1 is
    // written as four 0xFF bytes, and the magic argument leaves the output unchanged.
    ProtocolAnalysis::getAlphaByteArray(built, 0x12345678, -1, 0x8855, 129, 0, true, "");
    EXPECT_EQ(built, kSearch) << "the frame carries the constant magic";

    Alpha a;
    ProtocolAnalysis::analysisRcvData(kSearch, a);
    EXPECT_EQ(a.header.magic, ProtocolAnalysis::Magic);
    EXPECT_EQ(a.header.sequence, 0xFFFFFFFFu);
    EXPECT_EQ(a.header.marker, ProtocolAnalysis::MarkerSearch);
    EXPECT_EQ(a.header.arg1, 129);
    EXPECT_EQ(a.header.headerCheckSum, 131);
    EXPECT_TRUE(a.body.empty());
}

TEST(ProtocolAnalysis, RequestFrameRoundTrip) {
    DorvanRequestData req;
    req.command = 153;
    req.subCode = 0x107;  // only the low byte travels
    req.method = 5;
    req.param = 0x1234;   // likewise
    req.data = "{\"a\":\"\xC3\xA9\xFF\"}";
    // The command goes into arg1, while method, the low byte of subCode and the low byte of param
    // go into arg2 as bytes 05 07 34 00.
    const std::string frame = ProtocolAnalysis::requestFrame(42, req);
    ASSERT_EQ(frame.size(), 24 + req.data.size());
    EXPECT_EQ(frame.substr(12, 4), bytes({0x05, 0x07, 0x34, 0x00}));
    EXPECT_EQ(frame.substr(20, 2), bytes({0, 0})) << "requests carry no data checksum";

    Alpha a;
    ProtocolAnalysis::analysisRcvData(frame, a);
    EXPECT_EQ(a.header.sequence, 42u);
    EXPECT_EQ(a.header.marker, ProtocolAnalysis::MarkerRequest);
    EXPECT_EQ(a.header.arg1, 153);
    EXPECT_EQ(a.header.length, req.data.size());
    EXPECT_EQ(a.body, req.data);
    // The decoder keeps the received header checksum as is.
    EXPECT_EQ(a.header.headerCheckSum, ProtocolAnalysis::getPackageHeaderCheckSum(frame, 0, 22));
    EXPECT_EQ(ProtocolAnalysis::getAlphaWhat(a), 153);

    std::string again;
    // Re-encoding the decoded Alpha gives the same bytes.
    ProtocolAnalysis::serializeSendData(a, again);
    EXPECT_EQ(again, frame);
}

TEST(ProtocolAnalysis, ArgumentWords) {
    // Method lands in the lowest byte, subCode above it, then param's low byte: 0x1234, 7 and 5
    // give 0x00340705.
    EXPECT_EQ(ProtocolAnalysis::getSendArg2(0x1234, 7, 5), 0x00340705u);

    Alpha reply;
    std::string frame;
    // getRecArg2(2, 1, 0x1234) writes 12 34 01 02: param's high byte first, then action, then
    // type.
    ProtocolAnalysis::getAlphaByteArray(frame, 0, 9, ProtocolAnalysis::MarkerRequest, 20,
                                        ProtocolAnalysis::getRecArg2(2, 1, 0x1234), false, "{}");
    EXPECT_EQ(frame.substr(12, 4), bytes({0x12, 0x34, 0x01, 0x02}));
    ProtocolAnalysis::analysisRcvData(frame, reply);
    // The readers take arg2 little-endian, so param returns as 0x3412 while action and type read
    // as written.
    EXPECT_EQ(ProtocolAnalysis::getAlphaParam(reply), 0x3412);
    EXPECT_EQ(ProtocolAnalysis::getAlphaAction(reply), 1);
    EXPECT_EQ(ProtocolAnalysis::getAlphaType(reply), 2);
}

TEST(ProtocolAnalysis, ChecksumCountsSignedBytes) {
    std::string frame;
    // With the flag true the data checksum is the signed byte sum of the body. 0xFF counts as -1
    // and cancels 0x01 to 0, while two 0xFF bytes give -2, stored as FE FF.
    ProtocolAnalysis::getAlphaByteArray(frame, 0, 1, ProtocolAnalysis::MarkerSearch, 129, 0, true,
                                        bytes({0xFF, 0x01}));
    EXPECT_EQ(frame.substr(20, 2), bytes({0, 0}));
    ProtocolAnalysis::getAlphaByteArray(frame, 0, 1, ProtocolAnalysis::MarkerSearch, 129, 0, true,
                                        bytes({0xFF, 0xFF}));
    EXPECT_EQ(frame.substr(20, 2), bytes({0xFE, 0xFF}));  // -2
    // The last two arguments are a start and a count, and bytes past the end are skipped. Starting
    // at 2 with count 2, only the byte 3 exists, so the sum is 3.
    EXPECT_EQ(ProtocolAnalysis::getPackageHeaderCheckSum("", 0, 22), 0);
    EXPECT_EQ(ProtocolAnalysis::getPackageHeaderCheckSum(bytes({1, 2, 3}), 2, 2), 3);
}

TEST(ProtocolAnalysis, DecodingShortGarbledAndCutInput) {
    // Input that does not begin with the full magic leaves the target untouched, whether it is too
    // short, altered or shifted.
    Alpha untouched;
    untouched.header.sequence = 77;
    untouched.body = "keep";
    const std::string notMagic[] = {"", "M", "MLE", "KELM" + kHeartbeat.substr(4), "XMLEK"};
    for (const auto& in : notMagic) {
        Alpha a = untouched;
        ProtocolAnalysis::analysisRcvData(in, a);
        EXPECT_EQ(a, untouched) << in;
        Alpha fresh;
        ProtocolAnalysis::analysisRcvData(in, fresh);
        EXPECT_EQ(fresh, Alpha()) << in;
    }

    // A wrong header checksum decodes like a right one.
    std::string wrong = kHeartbeat;
    // Zeroing bytes 22 and 23 changes only the decoded checksum field, so the decoder does not
    // verify it.
    wrong.replace(22, 2, bytes({0, 0}));
    Alpha a, b;
    ProtocolAnalysis::analysisRcvData(wrong, a);
    ProtocolAnalysis::analysisRcvData(kHeartbeat, b);
    b.header.headerCheckSum = 0;
    EXPECT_EQ(a, b);

    // Length 10 with 0 or 5 body bytes present; with more than 10 the rest is ignored.
    std::string head;
    // A ten-byte body, cut below at the header end, mid-body and at its end.
    ProtocolAnalysis::getAlphaByteArray(head, 0, 3, ProtocolAnalysis::MarkerRequest, 1, 0, false,
                                        "0123456789");
    struct Cut { size_t keep; std::string body; };
    const Cut cuts[] = {{24, ""}, {29, "01234"}, {34, "0123456789"}};
    for (const auto& c : cuts) {
        Alpha d;
        ProtocolAnalysis::analysisRcvData(head.substr(0, c.keep), d);
        EXPECT_EQ(d.header.length, 10u);
        EXPECT_EQ(d.body, c.body);
    }
    Alpha longer;
    ProtocolAnalysis::analysisRcvData(head + "extra", longer);
    EXPECT_EQ(longer.body, "0123456789");

    // Fields past the end read as 0, and the bytes present fill the low end.
    Alpha partial;
    // Six bytes give the magic plus two 0xFF sequence bytes, so the sequence reads 0xFFFF.
    ProtocolAnalysis::analysisRcvData(kSearch.substr(0, 6), partial);
    EXPECT_EQ(partial.header.magic, ProtocolAnalysis::Magic);
    EXPECT_EQ(partial.header.sequence, 0xFFFFu);
    EXPECT_EQ(partial.header.marker, 0);
    EXPECT_TRUE(partial.body.empty());

    // An absurd length field does not make the decoder read further.
    std::string huge = kHeartbeat;
    // The body still takes only the two bytes present after the header.
    huge.replace(16, 4, bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    Alpha h;
    ProtocolAnalysis::analysisRcvData(huge + "ab", h);
    EXPECT_EQ(h.header.length, 0xFFFFFFFFu);
    EXPECT_EQ(h.body, "ab");
}

TEST(ProtocolAnalysis, CutFrameFromStream) {
    std::string withBody;
    ProtocolAnalysis::getAlphaByteArray(withBody, 0, 5, ProtocolAnalysis::MarkerRequest, 153, 0,
                                        false, "{\"x\":1}");
    std::string tooBig = kHeartbeat;
    // Read little-endian, these bytes give 0x10000001.
    tooBig.replace(16, 4, bytes({0x01, 0x00, 0x00, 0x10}));  // 256 MiB + 1

    struct Case {
        const char* what;
        std::string in;
        FrameCut::Kind kind;
        size_t size;
    };
    // NeedMore gives the total size needed: 24 until the header is complete, then header plus
    // body. Whole gives the frame size, and Garbage the leading bytes to drop. Those run up to a
    // possible magic start, cover a wrong four-byte magic, or take the whole header when the
    // length is too large.
    const Case cases[] = {
        {"empty", "", FrameCut::NeedMore, 24},
        {"magic prefix", "ML", FrameCut::NeedMore, 24},
        {"header only", withBody.substr(0, 24), FrameCut::NeedMore, withBody.size()},
        {"body cut", withBody.substr(0, withBody.size() - 1), FrameCut::NeedMore, withBody.size()},
        {"whole", withBody, FrameCut::Whole, withBody.size()},
        {"whole plus next", withBody + kHeartbeat, FrameCut::Whole, withBody.size()},
        {"heartbeat", kHeartbeat, FrameCut::Whole, 24},
        {"junk before frame", "xyz" + kHeartbeat, FrameCut::Garbage, 3},
        {"junk then magic start", "abML", FrameCut::Garbage, 2},
        {"junk only", "abcdef", FrameCut::Garbage, 6},
        {"wrong magic", "MLEX" + kHeartbeat, FrameCut::Garbage, 4},
        {"oversized length", tooBig, FrameCut::Garbage, 24},
    };
    for (const auto& c : cases) {
        const FrameCut cut = ProtocolAnalysis::cutFrame(c.in);
        EXPECT_EQ(cut.kind, c.kind) << c.what;
        EXPECT_EQ(cut.size, c.size) << c.what;
    }
    // The second argument caps the body length: the seven-byte body fails with a cap of 6 and
    // passes with 7.
    EXPECT_EQ(ProtocolAnalysis::cutFrame(withBody, 6).kind, FrameCut::Garbage);
    EXPECT_EQ(ProtocolAnalysis::cutFrame(withBody, 7).kind, FrameCut::Whole);
}

}  // namespace
