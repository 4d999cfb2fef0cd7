/*
 * Turns a failed write into the text the Save command shows: a fixed first sentence with %1 for
 * the file, a blank line, then a reason picked from the exception's OS error number. Known errno
 * values and two program codes from FileErrors have sentences of their own; any other number falls
 * back to ErrorNumberText, which only gives the number.
 */
#include "app/SaveFailureText.h"

#include <cerrno>

#include "platform/files/FileErrors.h"

namespace quilra {

namespace {

CString Reason(long osError) {
  switch (osError) {
    // EACCES and EPERM share one reason, as EBUSY and ETXTBSY do further down.
    case EACCES:
    case EPERM: return "Do tohoto souboru nebo jeho složky nemáte právo zapisovat."_cp;
    case EROFS: return "Disk je připojen jen pro čtení."_cp;
    case ENOSPC: return "Na disku není dost místa."_cp;
    case EDQUOT: return "Vyčerpali jste místo, které máte na disku vyhrazené."_cp;
    case ENOENT: return "Složka, do které ukládáte, neexistuje."_cp;
    case ENOTDIR: return "Část cesty k souboru není složka."_cp;
    case EISDIR: return "Pod tímto názvem je složka, ne soubor."_cp;
    case ENAMETOOLONG: return "Název souboru je příliš dlouhý."_cp;
    case EFBIG: return "Soubor by byl větší, než systém dovolí."_cp;
    case EIO: return "Disk při zápisu ohlásil chybu."_cp;
    case ELOOP: return "Cesta vede přes příliš mnoho odkazů."_cp;
    case EBUSY:
    case ETXTBSY: return "Soubor je právě používán."_cp;
    case EINVAL: return "Do souboru tohoto druhu hesla uložit nelze."_cp;
    case ENOMEM: return "Na uložení nezbývá dost paměti."_cp;
    // These program codes share the switch with errno, so neither may equal a listed errno value
    // or the duplicate case would not compile.
    case kTooLargeToRewrite:
      return "Do složky nelze přidat nový soubor a tento soubor je příliš velký na to, aby se dal bezpečně přepsat. "
             "Zůstal beze změny. Uložte hesla pod jiným názvem nebo do jiné složky."_cp;
    case kOwnedByAnotherUser:
      return "Soubor nebo odkaz, který k němu vede, patří jinému uživateli, a ten by hesla mohl přečíst. "
             "Uložte je pod jiným názvem nebo do jiné složky."_cp;
    default: return ErrorNumberText(osError);
  }
}

}  // namespace

CString ErrorNumberText(long osError) {
  CString number;
  // For 28 this gives "28.", so the sentence ends with its full stop.
  number.Format("%ld.", osError);
  return "Systém ohlásil chybu číslo "_cp + number;
}

CString SaveFailureText(const CFileException& error) {
  return "Hesla se nepodařilo uložit do souboru „%1“.\n\n"_cp + Reason(error.m_lOsError);
}

}  // namespace quilra
