#pragma once

// The routines above the registries that the table windows and their control helpers call:
// the document store's series and VAT cache, the current document's folder of archived files,
// the due-date code builder and payment tables, the types' additional questions, the
// collection types and the saved configurations. The shell installs them at start
// (InstallaServiziSuperioriArchivi); a service not installed says so and gives the least
// result.

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

struct RecArchivio;

// What names the folder of the current document's archived files.
struct DocumentoAttivoCartella {
  QString nomeTipo;   // the document type's name
  QString siglaTipo;  // its short sign (SiglaTipoDoc)
  int anno = 0;       // the document's year
  int numero = 0;     // its number
  QChar serie;        // the letter of its series
  QString archivio;   // NumArchivioDocTesto
};

struct ServiziTabelleArchivi {
  // The names of the document series 0..UltimoBollettario, whether there is a single series,
  // and the current one.
  std::function<QStringList()> NomiBollettari;
  std::function<bool()> BollettarioUnico;
  std::function<int()> BollettarioCorrente;

  // What names the current document's folder of archived files.
  std::function<DocumentoAttivoCartella()> DocumentoAttivoPerCartella;

  // AzzeraCacheAliquotaIva: forgets the VAT rates read from the VAT table.
  std::function<void()> AzzeraCacheAliquotaIva;

  // CreaCodiceScadenze: the due-date code builder on a code; riporta takes the result back.
  std::function<void(const QString& iniziale, bool riporta, QString& risultato)> CreaCodiceScadenze;

  // ApriTabPagamenti: the payments table "TabPag3.tab" on a value; true when a row was chosen.
  std::function<bool(const QString& iniziale, QString& risultato)> ApriTabPagamenti;

  // ScegliTipoIncasso: a collection (incassi) or payment type picked from its table.
  std::function<QString(RecArchivio* archivio, bool incassi, bool soloVisualizza)>
      ScegliTipoIncasso;

  // The additional questions of a document header: their number, the label of question n
  // (1-based) and the file of its answers.
  std::function<int()> NumDomandeDoc;
  std::function<QString(int n)> NomeDatoAggiuntivo;
  std::function<bool(const QString& titolo, const QString& pulsante, const QString& nomeIniziale,
                     int flags, const QString& filtro, const QString& estensione,
                     const QString& cartella)>
      ScegliFileConfigurazioni;
};

// The installed services; every member is callable (a service not installed logs itself).
ServiziTabelleArchivi& ServiziTabelle();
// Every service back to its default body (AzzeraStatoArchivi calls it).
void AzzeraServiziTabelle();

}  // namespace qo
