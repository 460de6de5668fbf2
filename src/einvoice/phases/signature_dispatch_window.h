#pragma once

// The signature and dispatch window (TFormF23Xml): its signature page (the signing program or
// link, the file to sign, "Archivia documento firmato") and its sending page (the route, the
// exchange system's certified-mail address, the file to send, "Contrassegna come inviato"),
// in the modes of ApriFirmaInvioXml; in the set-up modes 6 and 7 it edits qoF23Xml.dat.

#include "einvoice/phases/signature_dispatch.h"

#include <QDialog>

class QTabWidget;

namespace qo {

class TFormF23Xml : public QDialog {
  Q_OBJECT

 public:
  // The window on a document (a blank one in the modes without a document, 4 to 7).
  TFormF23Xml(const Documento& doc, int modo, QWidget* parent = nullptr);
  int Modo() const { return modo_; }
  bool Risultato() const { return risultato_; }
  bool ChiudiPerUscite() const { return chiudiPerUscite_; }
  // The certified-mail address of the exchange system as Edit_MailSDI holds it.
  QString IndirizzoSdiScritto() const;
  void Aggiorna();
  void MostraPaginaInvio();

 protected:
  void done(int esito) override;

 public slots:
  void FirmaClick();
  void ArchiviaClick();
  void InvioClick();
  void ContrassegnaClick();
  void SalvaModificheClick();

 private:
  void CaricaParametri();
  void LeggiParametri();
  template <typename T>
  T* C(const char* nome) const {
    T* c = findChild<T*>(QLatin1String(nome));
    if (c == nullptr) qFatal("TFormF23Xml: controllo mancante %s", nome);
    return c;
  }
  Documento doc_;
  int modo_;
  int faseMassima_ = 0;
  bool risultato_ = false;
  bool chiudiPerUscite_ = false;
  bool modifica_ = false;
  bool caricamento_ = false;  // the controls are being filled from the parameters
  ParametriF23Xml parametri_;
  QTabWidget* pagine_ = nullptr;
  QString infoCaricata_;  // the information file shown
};

}  // namespace qo
