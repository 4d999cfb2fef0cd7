#pragma once
// Small registry helpers: each opens its key, does one thing, closes the key
// and answers TRUE or FALSE. Failures are silent by design.
#include "platform/WinTypes.h"
#include "platform/registry/Registry.h"
#include "platform/text/CString.h"

// Both writers create the key path when it is missing and replace a value of
// the same name whatever its type.
BOOL WriteRegDword(HKEY hRoot, const CString& strPath, const CString& strName, DWORD dwValue);
BOOL WriteRegString(HKEY hRoot, const CString& strPath, const CString& strName, const CString& strValue);

// Any value of at most 4 bytes reads as a number, its bytes taken as stored.
BOOL ReadRegDword(HKEY hRoot, DWORD* pdwValue, const CString& strPath, const CString& strName);
// Values of up to 2048 bytes; the text ends at the first NUL or at the data's end.
BOOL ReadRegString(HKEY hRoot, CString* pstrValue, const CString& strPath, const CString& strName);
// The same for a value of any size, read with a buffer of its stored size.
BOOL ReadRegStringWhole(HKEY hRoot, CString* pstrValue, const CString& strPath, const CString& strName);
// The size in bytes of a stored value of any type; FALSE when there is none.
BOOL QueryRegValueSize(HKEY hRoot, DWORD* pcbSize, const CString& strPath, const CString& strName);

BOOL CreateRegKey(HKEY hRoot, const CString& strPath);
BOOL RegKeyExists(HKEY hRoot, const CString& strPath);
BOOL RegValueExists(HKEY hRoot, const CString& strPath, const CString& strName);
BOOL DeleteRegKey(HKEY hRoot, const CString& strPath, const CString& strChild);
BOOL DeleteRegValue(HKEY hRoot, const CString& strPath, const CString& strName);

// The first of HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_USERS and
// HKEY_CURRENT_CONFIG whose name occurs anywhere in the text (case matters);
// HKEY_CLASSES_ROOT when none does.
HKEY RootKeyFromName(const CString& strName);
