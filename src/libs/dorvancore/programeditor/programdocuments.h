// The documents every local program is built from, shared by the editor and
// the legacy import so both write the same texts.
#pragma once

#include <string>

#include "jsonserializer/programfiles.h"

namespace ns {
struct Widget;
}

class ProgramDocuments {
public:
    // stem + id + ".json": the names the documents refer to each other by.
    static std::string fileName(const char* stem, long long id);

    static ns::PlaySolutionFileInfo playSolution(long long id);
    static ns::RelationFileInfo relation(long long id);
    // One constraint, always on, without cron entries.
    static ns::ConstraintFileInfo schedule(long long id);
    // The plan naming the three documents above with these digests; no play
    // lists and no media yet.
    static ns::PlanFileInfo plan(long long id, const std::string& relationMd5, const std::string& solutionMd5,
                                 const std::string& scheduleMd5);

    // The widget types whose file a terminal must receive (exact spelling).
    static bool isMedia(const std::string& type);
    // A media widget's plan entry: its file's size, its terminal file name
    // and the digest that name begins with.
    static ns::ResourceFileInfo resource(const ns::Widget& widget);
};
