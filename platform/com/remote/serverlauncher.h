#pragma once

#include <QStringList>

#include <sys/types.h>

namespace com::remote {

// The environment variable that tells a started server which descriptor is
// its first connection (to the client that started it).
inline constexpr char kEmbeddingFdVariable[] = "VL_COM_EMBEDDING_FD";

// Starts program with the arguments, detached (its own session, not a child
// of this process), with channelFd as descriptor 3 and kEmbeddingFdVariable
// naming it; standard input and output are /dev/null, standard error is
// shared. Every other descriptor is closed in the new process. False when the
// process could not be made (the program's own failure to start shows as the
// channel closing).
bool startDetached(const QString& program, const QStringList& arguments, int channelFd);

}  // namespace com::remote
