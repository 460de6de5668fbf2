#pragma once

// Routines of the folders above the warehouse that its windows call: the labels and the
// listing print of registry elements and the rich-text help viewer (printing), and the row
// import of the rows editor (the file to import and its parameters window). The warehouse
// cannot include those folders, so the shell installs them at start
// (InstallaServiziSuperioriArchivi). A service that is not installed says so and gives the
// least result.
#include <QString>

#include <functional>

namespace qo {

struct RecArchivio;
class RigheDocumento;

struct ServiziSuperioriMagazzino {
  // The cash journal's next registration number, and the notice of the registrations made
  // from primo on (true when it showed one): the goods load's log line and its end.
  std::function<int()> ProgressivoPrimaNota;
  std::function<bool(int primo)> AvvisoRegPrimaNota;
  // The total window of the rows editor: true when confirmed, with the total and the choices.
  std::function<bool(const QString& caption, const QString& etichetta, double& totale,
                     bool& soloRigaAttuale, bool& cambiaPrezzo, bool& scontoComposto,
                     bool ambitoAbilitato, bool ambitoVisibile)>
      ChiediNuovoTotale;
  // StampaEtichetteRighe: the labels of the articles of a list of rows, which come back as
  // they were.
  std::function<void(RigheDocumento& righe)> StampaEtichetteRighe;
  // StampaAnagraficaSelezionati: the listing print of the chosen elements in its kind.
  std::function<void(RecArchivio* archivio, int tipo)> StampaAnagraficaSelezionati;
  // MostraTestoRtf: a rich-text file shown under a title.
  std::function<void(const QString& titolo, const QString& nomeFile, int flag)> MostraTestoRtf;
  // The row import of the rows editor: the file to import chosen as its parameters say (false
  // when none was chosen), and its parameters window.
  std::function<bool(QString& file)> ScegliFileImportDettaglio;
  std::function<void()> ParametriImportDettaglio;
  // PrezziIvaInclusaDocumento: the prices of the document type being edited include VAT (the
  // journal search opened from the editor starts with its amounts so).
  std::function<bool()> PrezziIvaInclusaDocumento;
  // The goods loading window's commands of the rows editor and the settings: the settings
  // window of an editor kind (true when saved), the price-list window (ScegliListino) and the
  // choice of the row fields to rewrite from the articles (AggiornaDettaglioAnagrafica).
  std::function<bool(int tipo)> ParametriEditorMerci;
  std::function<bool(bool& aggiorna, int& numero, bool fasce, bool vendita)> ScegliListino;
  std::function<bool(const QString& campi, QString& scelta, bool& perCodice, bool automatico,
                     int direzione)>
      AggiornaDettaglioAnagrafica;
};

// The installed services; every member is callable.
ServiziSuperioriMagazzino& ServiziMagazzino();
// Every service back to its default body (AzzeraStatoMagazzino calls it).
void AzzeraServiziMagazzino();

}  // namespace qo
