/*
 * Registers two classes that callers can create by name, tying each name and class id to the C++
 * class behind it.
 */
#include "dovrel/dovrelapplication.h"
#include "dovrel/standalonesession.h"

#include "com/module.h"

COM_MODULE(Dovrel,
    COM_CLASS("Dovrel.Application2", dovrel::DovrelApplication, dovrel::kClsidDovrelApplication,
              "Change-request tracker application"),
    COM_CLASS("Dovrel.session", dovrel::StandaloneSession, dovrel::kClsidDovrelStandaloneSession,
              "Change-request tracker session without a logon"))
