/*
 * Sets and tests the workspace's page flags as a group: both methods walk one table of member
 * pointers, so a flag left out of the table is neither set by markAllStale nor looked at by
 * allStale.
 */
#include "results/WorkspacePageFlags.h"

namespace {
constexpr bool WorkspacePageFlags::*kPages[] = {
    &WorkspacePageFlags::UltrasoundResultsStale, &WorkspacePageFlags::XrayResultsStale,
    &WorkspacePageFlags::CTResultsStale,         &WorkspacePageFlags::ConfinementsStale,
    &WorkspacePageFlags::LabResultsStale,        &WorkspacePageFlags::HeartResultsStale,
    &WorkspacePageFlags::PTResultsStale,         &WorkspacePageFlags::NuclearResultsStale,
    &WorkspacePageFlags::PulmoResultsStale,      &WorkspacePageFlags::NeuroResultsStale,
    &WorkspacePageFlags::MRIResultsStale};
}

void WorkspacePageFlags::markAllStale()
{
    for (auto page : kPages) this->*page = true;
}

bool WorkspacePageFlags::allStale() const
{
    for (auto page : kPages)
        if (!(this->*page)) return false;
    return true;
}
