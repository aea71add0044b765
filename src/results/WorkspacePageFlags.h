#pragma once

// The procedures workspace's lazily loaded pages: a set flag loads the page again at its next
// showing. The workspace owns them; its results tab is handed them with the header boxes.
struct WorkspacePageFlags {
    bool UltrasoundResultsStale = false, XrayResultsStale = false, CTResultsStale = false,
         ConfinementsStale = false, LabResultsStale = false, HeartResultsStale = false, PTResultsStale = false,
         NuclearResultsStale = false, PulmoResultsStale = false, NeuroResultsStale = false,
         MRIResultsStale = false;

    // Every hand-off and every workspace load: no page may show the previous patient's results.
    void markAllStale();
    bool allStale() const;
};
