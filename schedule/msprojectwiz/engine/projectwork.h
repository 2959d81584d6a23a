#pragma once

#include "com/latebound.h"

namespace msprojectwiz {

// One unit of work of the open project around a run of saves: the saves reach the database in
// one commit at the end, and a process that ends before it leaves none of them. However the
// run ends, what it saved is committed, as separate saves would have left it. A project that
// takes no unit of work (read only) saves each on its own.
class ProjectWork {
public:
    explicit ProjectWork(com::LateBound project);
    ~ProjectWork();
    ProjectWork(const ProjectWork&) = delete;
    ProjectWork& operator=(const ProjectWork&) = delete;

    // The end of the run; a commit that fails raises.
    void commit();

private:
    com::LateBound m_project;
    bool m_open = false;
};

}  // namespace msprojectwiz
