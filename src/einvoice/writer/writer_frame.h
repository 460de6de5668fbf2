#pragma once

// The writer's frame shared by the files that write its blocks: libxml2's text writer with
// the indentation of one level per nesting, the value rules, the error list and the state
// of the run.

#include "einvoice/writer/fatturapa_writer.h"

#include <libxml/xmlwriter.h>

#include <string>

namespace qo::scrittura_fe {

// The text with every space taken out (codes of the parties: tax code, identifiers, addresses).
inline QString SenzaSpazi(const QString& t) {
  QString r = t;
  r.remove(QLatin1Char(' '));
  return r;
}

class Scrittore {
 public:
  Scrittore(const Documento& documento, DatiFatturaElettronica& datiFE,
            RecDatiMittenteFE& datiAzienda, const ImpostazioniFatturaXml& imp);
  ~Scrittore();
  Scrittore(const Scrittore&) = delete;
  Scrittore& operator=(const Scrittore&) = delete;

  // --- Element writers.
  // Opens a block; a non-empty label becomes the current block label.
  void Apri(const char* tag, const QString& etichetta = QString());
  void Chiudi();
  // A mandatory element: written in any case (cut to its maximum), "Dato obbligatorio"
  // when its prepared value is empty.
  void Elemento(const char* nome, const QString& valore, int massimo, int minimo);
  // An optional element: written only when its prepared value is not empty.
  void ElementoOpz(const char* nome, const QString& valore, int massimo, int minimo);
  // A mandatory element holding bytes in Base64 (the attachments), written without the value
  // rules: its text is plain ASCII by construction.
  void ElementoBase64(const char* nome, const QByteArray& contenuto);
  void Errore(const QString& messaggio);
  void Avviso(const QString& messaggio);

  // --- Checks shared by the blocks.
  void ControllaPartitaIva(const QString& nazione, const QString& numero);
  void ControllaCodiceFiscale(const QString& nazione, const QString& codice);
  void ControllaCognome(const QString& cognome);
  QString Data(const QString& testo);  // a typed date, "Data errata (...)" when unreadable

  QByteArray Termina();

  const Documento& doc;
  const Rec_TestFatt2v& testata;
  DatiFatturaElettronica& dati;
  RecDatiMittenteFE& azienda;
  const ImpostazioniFatturaXml& impostazioni;

  QStringList righeErrori;
  int errori = 0;
  QString etichetta;
  bool semplificata = false;
  bool estero = false;
  bool ruoliScambiati = false;
  bool lineaDettaglio = false;
  int numeroLinea = 0;
  int lineeScritte = 0;
  bool riepilogoScritto = false;
  QString aliquoteScritte = QStringLiteral("|");
  // A VAT nature was written for the current line or summary, with its reference text.
  bool naturaScritta = false;
  QString riferimentoNatura;
  // The VAT code of descriptive lines, and the contribution mark (on the first line only).
  double codiceRigheDescrittive = 0.0;
  bool segnoContributo = false;

 private:
  // The prepared value, with its size errors; cut to the maximum when obbligatorio.
  QString Prepara(const char* nome, const QString& valore, int massimo, int minimo,
                  bool obbligatorio);
  void Scrivi(const char* nome, const QString& valore);

  // What libxml2 writes, appended as it comes (room for a whole invoice reserved at once, not
  // grown a few bytes at a time), and the reused bytes of one value for libxml2.
  QByteArray uscita_;
  std::string valore_;

 public:
  xmlTextWriterPtr w = nullptr;
};

// The blocks of the header's parties.
void ScriviSoggetti(Scrittore& s);
// A nation code trimmed and upper-cased, "IT" when empty.
QString NazioneOIt(const QString& t);
// The fields of a third party of the invoice (carrier, intermediary) as the record holds them.
struct CampiSoggettoFE {
  QString& paese;
  QString& partitaIva;
  QString& codiceFiscale;
  bool personaFisica;
  QString& denominazione;
  QString& nome;
  QString& cognome;
  QString& titolo;
  QString& eori;
};
// Inside the party's DatiAnagrafici block (numbered etichetta, such as "2.1.9.1"): its fiscal
// identifiers and its Anagrafica, with the checks; chi names the party in the errors ("del
// Vettore"). The names that do not apply to the party's kind are cleared.
void ScriviIdentitaSoggetto(Scrittore& s, const CampiSoggettoFE& c, const QString& etichetta,
                            const QString& chi);
// The body: general data, lines, VAT summary, payment and attachments.
void ScriviCorpo(Scrittore& s);
void ScriviLineeERiepilogo(Scrittore& s);

// A percentage with two decimals; "Valore della percentuale errato" outside 0..100.
QString Percentuale(Scrittore& s, double p);
// The contribution deducted from the amount due, and the document total of the file.
double ContributoDedotto(const Scrittore& s);
double TotaleDocumentoFE(const Scrittore& s);
// The three writers of a ScontoMaggiorazione block.
void ScriviScontoPerc(Scrittore& s, const QString& etichetta, double p);
void ScriviScontoImporto(Scrittore& s, const QString& etichetta, double x);
void ScriviScontoCascata(Scrittore& s, double& base, const QString& etichetta, double p);

}  // namespace qo::scrittura_fe
