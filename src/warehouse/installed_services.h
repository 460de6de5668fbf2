#pragma once

// The routines that the warehouse's windows call and cannot include: the rows editor's windows
// and its row import (above it), and the goods-editor settings window of the retail sale (above
// it). The shell
// installs them at start (InstallaServiziSuperioriArchivi). Routines of the folders below
// (printing, the document store and types, the registries) are called directly. A service that is
// not installed says so and gives the least result.
#include <QString>

#include <functional>

namespace qo {

struct ServiziSuperioriMagazzino {
  // The total window of the rows editor: true when confirmed, with the total and the choices.
  std::function<bool(const QString& caption, const QString& etichetta, double& totale,
                     bool& soloRigaAttuale, bool& cambiaPrezzo, bool& scontoComposto,
                     bool ambitoAbilitato, bool ambitoVisibile)>
      ChiediNuovoTotale;
  // The row import of the rows editor: the file to import chosen as its parameters say (false
  // when none was chosen), and its parameters window.
  std::function<bool(QString& file)> ScegliFileImportDettaglio;
  std::function<void()> ParametriImportDettaglio;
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
