// Base of the feature modules and the task-array helper: the requester and
// the local store they all talk through.
#pragma once

class IDorvanRequester;
class IDataManager;

class IModule {
public:
    IModule(IDorvanRequester& requester, IDataManager& dataManager)
        : m_requester(requester), m_dataManager(dataManager) {}
    virtual ~IModule() = default;

    IModule(const IModule&) = delete;
    IModule& operator=(const IModule&) = delete;

protected:
    IDorvanRequester& m_requester;
    IDataManager& m_dataManager;
};
