/*
 * Hands each time-server list operation to serverlists together with the data manager and the
 * stored list fields. The read joins the service list field with the user field, and every edit
 * gets only the user field. Nothing here goes through the requester.
 */
#include "verifytime/verifytime.h"

#include "modulecommon/serverlistops.h"

namespace {

// The service's field is passed only to get, so none of the edit calls below can change that list.
constexpr DorvanFieldName kTimingService = DorvanFieldName::TIMING_SERVERS_QELTO;
constexpr DorvanFieldName kTimingUser = DorvanFieldName::TIMING_SERVERS_CUSTOM;

}  // namespace

VerfityTime::VerfityTime(IDorvanRequester& requester, IDataManager& dataManager) : IModule(requester, dataManager) {}

void VerfityTime::getNetTimingListInfo(const std::string& json, CompletionCallback callback) {
    serverlists::get(m_dataManager, json, std::move(callback), kTimingService, kTimingUser);
}

void VerfityTime::addNetTimingInfo(const std::string& json, CompletionCallback callback) {
    serverlists::add(m_dataManager, json, std::move(callback), kTimingUser);
}

void VerfityTime::deleteNetTimingInfo(const std::string& json, CompletionCallback callback) {
    serverlists::remove(m_dataManager, json, std::move(callback), kTimingUser);
}

void VerfityTime::updateNetTimingInfo(const std::string& json, CompletionCallback callback) {
    serverlists::update(m_dataManager, json, std::move(callback), kTimingUser);
}

void VerfityTime::addNetTimingInfoList(const std::string& json, CompletionCallback callback) {
    serverlists::addList(m_dataManager, json, std::move(callback), kTimingUser);
}
