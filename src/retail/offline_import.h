#pragma once

// The import of what an off-line installation left in the off-line folder: its retail sales
// ("*.Vd3" state files with their "Vd2" rows) and its exported documents of types 1..7 (files
// "*.ED1".."*.ED7"). An on-line installation (ModoOffLine 2) lists them in the window
// "Dati da importare creati con il funzionamento in off-line" and, on "Importa", concludes the
// sales and hands the document files, series by series and year by year, to the document
// import in its off-line mode.

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace qo {

// The retail sale's type in the lists.
constexpr int TipoVenditaOffLine = 30;
// Document types listed (1..7) and series (A..L).
constexpr int NumeroTipiOffLine = 7;
constexpr int NumeroSerieOffLine = 12;
// Passes of one import at most.
constexpr int MassimoPassateOffLine = 11;

// What the import hands the files to; the defaults are the document import in its off-line
// mode (it reads ListaFileFeRicevute, SerieImport and AnnoImport) and the batch conclusion of
// the off-line sales. Tests replace them.
struct ServiziImportazioneOffLine {
  std::function<void(int tipo)> ImportaDocumenti;
  std::function<void()> ContabilizzaVendite;
};
extern ServiziImportazioneOffLine ServiziOffLine;

// The lists of the window: the retail sales and the documents of types 1..7 (index 0 unused),
// each with whether its type is ticked for the import.
struct ElenchiOffLine {
  QStringList vendite;
  std::array<QStringList, NumeroTipiOffLine + 1> documenti;
  bool venditeScelte = false;
  std::array<bool, NumeroTipiOffLine + 1> documentiScelti{};
  bool Trovato() const;
};

// True when the name starts with "VD_" or with the type's two-letter code and "_".
bool FileOffLineValido(const QString& nome, int tipo);
// The names (trimmed, upper-cased) of the off-line folder's files of the type ("*.Vd3" for
// the sales, "*.ED" + type otherwise, any case, hidden and system ones too) that
// FileOffLineValido accepts, in the order of their names.
QStringList CaricaElencoOffLine(int tipo);
// Every list, each ticked exactly when it holds something.
ElenchiOffLine CaricaElenchiOffLine();

// One hand-over to the document import: the type, the series index, the year and the files.
struct ConsegnaOffLine {
  int tipo = 0;
  int serie = 0;
  int anno = 0;
  QStringList file;
};
// The year of a document file name (characters 6 to 9), 0 when they are not a number.
int AnnoFileOffLine(const QString& nome);
// Hands the listed files of a type to the document import, series A..L in order: for each
// series the names longer than 10 characters with the series letter fourth and the year of
// the first listed name not handed over in an earlier pass (characters 6 to 9). A file handed
// over once in the run (consegnati) is never handed over again. Returns whether listed files
// were left (not handed over).
bool ImportaDocumentiOffLine(bool scelto, const QStringList& elenco, int tipo,
                             QSet<QString>& consegnati);

// The import on the lists as the person left them ticked: the sales concluded once, then the
// documents of types 1..7; while files are left the lists are read again and another pass
// follows, until a pass hands nothing over or after the eleventh. A type the person unticked
// stays out of every pass.
void ImportaDatiOffLine(const ElenchiOffLine& elenchi);

// Does nothing and returns false unless ModoOffLine is 2. Fills the lists; when asked (the menu
// command) or when something was found, shows the window with the import options, stores
// them back, and on "Importa" runs the import. Returns whether "Importa" was pressed.
bool ApriImportazioneOffLine(bool chiesto);

// modo 0 from start-up, 1 when the person opens it from the menu: ApriImportazioneOffLine with
// asked for modo 1.
void ImportaDatiOffLine(int modo);

// The globals above back to their start values (AzzeraStatoVenditaDettaglio calls it).
void AzzeraStatoImportazioneOffLine();

}  // namespace qo
