#pragma once

namespace vendral {

struct ProjectModel;
class CommonDialog;
class MenuMessages;

// What the text exports use: the model, the main window's save dialog and its menu messages.
struct ExportControls {
    const ProjectModel& model;
    CommonDialog& dialog;
    const MenuMessages& messages;
};

// The five text files, each after its menu message and a name from the save dialog.
bool saveAxialLines(const ExportControls& controls);     // File > Save > AxialLines; true when written
void saveJunctions(const ExportControls& controls);      // File > Save > Junction-Nodes
void saveDataMatrix(const ExportControls& controls);     // File > Save > Data-Matrix
void saveLineValues(const ExportControls& controls);     // the axial result window's scores
void saveJunctionValues(const ExportControls& controls); // the junction result window's scores

// The axial-lines file without the menu message, as quitting saves it: true when written.
bool writeAxialLines(const ExportControls& controls);

} // namespace vendral
