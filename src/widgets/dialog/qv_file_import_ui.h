#pragma once

// The screen half of the backup import: the file-open dialog filtered to "qv", the loading
// dialog the writer cannot dismiss and the "导入失败" message, handed to QvFileUtils.
class QvFileImportUi
{
public:
    QvFileImportUi() = delete;
    static void install();
};
