#include "cipher/seftcipher.h"

#include "com/module.h"

COM_MODULE(SeftCipherCOM,
    COM_CLASS("SeftCipherCOM.SeftCipherCOM", cipher::SeftCipher, cipher::kClsidSeftCipher, "Crypto component"))
