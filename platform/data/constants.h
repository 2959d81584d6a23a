#pragma once

#include <cstdint>

namespace data {

// The numeric settings callers pass, by their usual names.
enum CommandType : int32_t { adCmdUnknown = 8, adCmdText = 1, adCmdTable = 2, adCmdStoredProc = 4 };
enum DataType : int32_t { adInteger = 3, adDouble = 5, adDate = 7, adVarChar = 200, adVarWChar = 202 };
enum ParameterDirection : int32_t { adParamInput = 1, adParamOutput = 2, adParamInputOutput = 3, adParamReturnValue = 4 };
enum CursorType : int32_t { adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType : int32_t { adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };
enum CursorLocation : int32_t { adUseServer = 2, adUseClient = 3 };
enum MarshalOptions : int32_t { adMarshalAll = 0, adMarshalModifiedOnly = 1 };
enum ObjectState : int32_t { adStateClosed = 0, adStateOpen = 1 };
inline constexpr int32_t adOptionUnspecified = -1;

// Error numbers of these objects (the data services' own numbers pass through unchanged).
inline constexpr int32_t kErrWrongArguments = 3001;     // arguments of the wrong type or out of range
inline constexpr int32_t kErrObjectClosed = 3704;       // the recordset is closed
inline constexpr int32_t kErrNoConnection = 3709;       // no open connection to run on
inline constexpr int32_t kErrNotAllowedWhileOpen = 3705;

}  // namespace data
