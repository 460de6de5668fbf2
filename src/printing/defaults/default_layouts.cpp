#include "printing/defaults/default_layouts.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "printing/layout/document_layout_file.h"

#include <memory>

namespace qo {

namespace {

// Every measure is in millimetres on an A4 sheet; font sizes are in points.
const QString Carattere = QStringLiteral("DejaVu Sans");
constexpr int Grassetto = 1;
constexpr int AllSinistra = 1, AllCentro = 2, AllDestra = 3;
constexpr int Grigio = 0x606060;
constexpr int GrigioChiaro = 0xEBEBEB;

// Left and right edges of the printed area.
constexpr double Sinistra = 12, Destra = 198;

RecParDoc2 Voce(double x, double y, double lunghezza, int dimensione, int stile = 0,
                int allineamento = 0, int colore = 0) {
  return VoceModuloPredefinito(x, y, lunghezza, dimensione, stile, allineamento, colore);
}

RecParDoc2 ConPrefisso(RecParDoc2 v, const QString& prefisso) {
  v.Prefisso = prefisso;
  return v;
}

// Constants 1 to 210 print on every page; 211 to 240 only with the totals, on the last one.
class Costanti {
 public:
  Costanti(TParametriDocumento& p, int primo) : p_(p), prossimo_(primo) {}
  void Aggiungi(const QString& testo, const RecParDoc2& voce) {
    p_.TestiCostanti[prossimo_] = testo;
    p_.SezCostanti[prossimo_] = voce;
    ++prossimo_;
  }

 private:
  TParametriDocumento& p_;
  int prossimo_;
};

using Figure = FigureModulo;

bool Fattura(int tipo) { return tipo == 1 || tipo == 5; }
bool Ddt(int tipo) { return tipo == 2 || tipo == 6; }

// Columns of the rows: left edge and width of each.
struct Colonna {
  int voce;  // Dettaglio item
  double x, lunghezza;
  int allineamento;
  const char* titolo;
};
constexpr Colonna ColonneRighe[] = {
    {1, 13, 26, AllSinistra, "Codice"},
    {2, 40, 78, AllSinistra, "Descrizione"},
    {3, 119, 15, AllDestra, "Quantità"},
    {4, 135, 9, AllSinistra, "U.M."},
    {5, 145, 17, AllDestra, "Prezzo"},
    {19, 163, 10, AllDestra, "Sconto"},
    {6, 174, 8, AllDestra, "IVA"},
    {9, 183, 14, AllDestra, "Importo"},
};

constexpr double YTitoliRighe = 107.5;
constexpr int YInizioRighe = 114, YFineRighe = 221;

void Intestazione(TParametriDocumento& p, Costanti& c) {
  // The company heading: the eight heading lines of the system settings.
  c.Aggiungi(QStringLiteral("[RigaInd1]"), Voce(Sinistra, 15, 100, 13, Grassetto));
  for (int i = 2; i <= 8; ++i)
    c.Aggiungi(QStringLiteral("[RigaInd%1]").arg(i),
               Voce(Sinistra, 17.5 + 3.8 * (i - 1), 100, 8));

  // The document data: type, number, date, page.
  p.SezTestata[8] = Voce(120, 15, 78, 14, Grassetto, AllSinistra);
  c.Aggiungi(QStringLiteral("Numero"), Voce(120, 24, 38, 7, 0, 0, Grigio));
  c.Aggiungi(QStringLiteral("Data"), Voce(160, 24, 38, 7, 0, 0, Grigio));
  p.SezTestata[9] = Voce(120, 29, 38, 11, Grassetto, AllSinistra);
  p.SezTestata[10] = Voce(160, 29, 38, 11, 0, AllSinistra);
  // "Pagina 1 di 1": the page number ends where the page count ("di 1", last page only)
  // begins, one blank apart.
  p.SezTestata[13] = ConPrefisso(Voce(120, 36, 20, 8, 0, AllDestra), QStringLiteral("Pagina"));
  p.SezTestata[35] = ConPrefisso(Voce(141, 36, 20, 8, 0, AllSinistra), QStringLiteral("di"));

  // The party.
  c.Aggiungi(QStringLiteral("Spett.le"), Voce(114, 53, 80, 7, 0, 0, Grigio));
  p.SezTestata[1] = Voce(114, 58, 82, 10, Grassetto, AllSinistra);
  p.SezTestata[2] = Voce(114, 62.5, 82, 9, 0, AllSinistra);
  p.SezTestata[3] = Voce(114, 67, 82, 9, 0, AllSinistra);
  p.SezTestata[4] = Voce(114, 71.5, 82, 9, 0, AllSinistra);
  p.SezTestata[27] =
      ConPrefisso(Voce(114, 77, 40, 8, 0, AllSinistra), QStringLiteral("P.IVA"));
  p.SezTestata[28] = ConPrefisso(Voce(156, 77, 40, 8, 0, AllSinistra), QStringLiteral("C.F."));

  // The goods destination, beside the party.
  p.SezTestata[5] =
      ConPrefisso(Voce(Sinistra, 58, 94, 8, 0, AllSinistra), QStringLiteral("Destinazione:"));
  p.SezTestata[6] = Voce(Sinistra, 62.5, 94, 8, 0, AllSinistra);
  p.SezTestata[7] = Voce(Sinistra, 67, 94, 8, 0, AllSinistra);

  // The payment terms under the party.
  p.SezDatiAggiuntivi[1] =
      ConPrefisso(Voce(Sinistra, 90, 186, 8, 0, AllSinistra), QStringLiteral("Pagamento:"));
}

void Righe(TParametriDocumento& p, Costanti& c, Figure& f) {
  p.YInizioDettaglio = YInizioRighe;
  p.YFineDettaglio = YFineRighe;
  p.PassoDettaglio = 4.5;
  f.Aggiungi(5, Sinistra, 103, Destra, 111, GrigioChiaro, GrigioChiaro,
             QStringLiteral("Fascia dei titoli delle righe"));
  f.Aggiungi(1, Sinistra, 103, Destra, 225, Grigio, 0, QStringLiteral("Riquadro delle righe"));
  for (const Colonna& col : ColonneRighe) {
    c.Aggiungi(QString::fromUtf8(col.titolo),
               Voce(col.x, YTitoliRighe, col.lunghezza, 7, Grassetto, col.allineamento));
    p.SezDettaglio[col.voce] = Voce(col.x, 0, col.lunghezza, 8, 0, col.allineamento);
  }
  // The discount chain ("10", "10+5") is a percentage.
  p.SezDettaglio[19].Suffisso = QStringLiteral("%");
  // Annotation rows print where the description does.
  p.SezDettaglio[31] = p.SezDettaglio[2];
  // "* * * SEGUE * * *" under the rows of a page that goes on.
  p.SezTestata[14] = Voce(Sinistra, 228, Destra - Sinistra, 8, Grassetto, AllCentro);
}

void Piede(TParametriDocumento& p, Costanti& totali, Figure& f, int tipo) {
  // The VAT summary: up to four rates.
  constexpr double YTitoli = 234, YPrima = 240, Passo = 4.5;
  f.Aggiungi(1, Sinistra, 230, 110, 259, Grigio, 0, QStringLiteral("Riquadro riepilogo IVA"));
  f.Aggiungi(1, 114, 230, Destra, 259, Grigio, 0, QStringLiteral("Riquadro totali"));
  totali.Aggiungi(QStringLiteral("Aliquota"), Voce(14, YTitoli, 24, 7, Grassetto));
  totali.Aggiungi(QStringLiteral("Imponibile"), Voce(40, YTitoli, 32, 7, Grassetto, AllDestra));
  totali.Aggiungi(QStringLiteral("Imposta"), Voce(75, YTitoli, 32, 7, Grassetto, AllDestra));
  for (int i = 0; i < 4; ++i) {
    const double y = YPrima + Passo * i;
    p.SezTotali[3 * i + 1] = Voce(14, y, 24, 8, 0, AllSinistra);
    p.SezTotali[3 * i + 2] = Voce(40, y, 32, 8, 0, AllDestra);
    p.SezTotali[3 * i + 3] = Voce(75, y, 32, 8, 0, AllDestra);
  }

  // The totals.
  totali.Aggiungi(QStringLiteral("Totale imponibile"), Voce(116, 236, 44, 8));
  p.SezTotali[13] = Voce(160, 236, 36, 9, 0, AllDestra);
  totali.Aggiungi(QStringLiteral("Totale IVA"), Voce(116, 242, 44, 8));
  p.SezTotali[14] = Voce(160, 242, 36, 9, 0, AllDestra);
  f.Aggiungi(2, 116, 247, 196, 247, Grigio, 0, QStringLiteral("Linea sopra il totale"));
  totali.Aggiungi(QStringLiteral("Totale documento"), Voce(116, 253, 36, 10, Grassetto));
  p.SezTotali[15] = ConPrefisso(Voce(152, 253, 44, 12, Grassetto, AllDestra),
                                QStringLiteral("€"));

  if (Fattura(tipo)) {
    // The payment: the rows of the invoice's payment data (the method, the due date and the
    // amount, and for a transfer the bank and the IBAN the invoice is paid into), then the
    // due dates and the bank data of the document, with the payment code beside them.
    p.SezElettronico[72] =
        ConPrefisso(Voce(Sinistra, 265, 155, 8, 0, AllSinistra), QStringLiteral("Pagamento:"));
    p.SezElettronico[73] = Voce(Sinistra + 17, 269.5, 138, 8, 0, AllSinistra);
    p.SezElettronico[74] = Voce(Sinistra + 17, 274, 138, 8, 0, AllSinistra);
    p.SezTestata[15] =
        ConPrefisso(Voce(Sinistra, 279.5, 155, 8, 0, AllSinistra), QStringLiteral("Scadenze:"));
    p.SezDatiAggiuntivi[2] =
        ConPrefisso(Voce(Sinistra, 285, 70, 8, 0, AllSinistra), QStringLiteral("Banca:"));
    p.SezDatiAggiuntivi[17] =
        ConPrefisso(Voce(Sinistra + 72, 285, 83, 8, 0, AllSinistra), QStringLiteral("IBAN:"));
    CodiceModulo& sepa = p.CodiciModulo[6];
    sepa.CodiceOk = true;
    sepa.TipoCodice = 0;
    sepa.CodiceX = 170;
    sepa.CodiceY = 263;
    sepa.CodiceL = 26;
    sepa.CodiceH = 26;
    // Beneficiary, IBAN, BIC, amount, reason: the company, the document's IBAN, no BIC,
    // the document total and the document's name, number and date.
    sepa.TestoCodice = QStringLiteral("[RigaInd1]<i>[TD17]<i><i>[TT15]<i>[TS8] [TS9] del [TS10]<i>");
  } else if (Ddt(tipo)) {
    // The transport data of a delivery note.
    const struct {
      int voce;
      double x, y, lunghezza;
      const char* prefisso;
    } trasporto[] = {
        {7, Sinistra, 266, 90, "Causale:"},     {8, 104, 266, 94, "Trasporto a mezzo:"},
        {9, Sinistra, 272, 90, "Inizio trasporto:"}, {10, 104, 272, 94, "Aspetto dei beni:"},
        {11, Sinistra, 278, 90, "Porto:"},      {12, 104, 278, 94, "N. colli:"},
        {13, Sinistra, 284, 186, "Vettore:"},
    };
    for (const auto& t : trasporto)
      p.SezDatiAggiuntivi[t.voce] = ConPrefisso(Voce(t.x, t.y, t.lunghezza, 8, 0, AllSinistra),
                                                QString::fromUtf8(t.prefisso));
  }
}

}  // namespace

RecParDoc2 VoceModuloPredefinito(double x, double y, double lunghezza, int dimensione, int stile,
                                 int allineamento, int colore) {
  RecParDoc2 v;
  v.Cart1 = Carattere;
  v.x1 = x;
  v.y1 = y;
  v.Lung1 = lunghezza;
  v.Size1 = dimensione;
  v.Styl1t = stile;
  v.Alln1 = allineamento;
  v.Colr1 = colore;
  return v;
}

void FigureModulo::Aggiungi(int tipo, double x1, double y1, double x2, double y2, int linee,
                            int sfondo, const QString& nota) {
  RecFigura& f = p_.FigureSchema[++n_];
  f.TipoFigura = tipo;
  f.X1 = x1;
  f.Y1 = y1;
  f.X2 = x2;
  f.Y2 = y2;
  f.ColoreLinee = linee;
  f.ColoreSfondo = sfondo;
  f.Spessore = 1;
  p_.NoteFigure[n_] = nota;
}

void FigureModulo::Chiudi() {
  for (int i = n_ + 1; i <= NumeroFigure; ++i) p_.FigureSchema[i].Spessore = 0;
}

const std::vector<ModuloPredefinitoTipo>& ModuliPredefiniti() {
  // The names are the document types' default first print module ("<word> Def").
  static const std::vector<ModuloPredefinitoTipo> moduli = {
      {QStringLiteral("Fattura Def"), {1}},
      {QStringLiteral("F-Proforma Def"), {2, 6}},
      {QStringLiteral("O-Lavori Def"), {3, 7}},
      {QStringLiteral("Preventivo Def"), {4}},
      {QStringLiteral("Fattura Acq Def"), {5}},
      // The retail sale's first print module ("Modulo 1" of the counter's page "Stampa").
      {QStringLiteral("Buono1"), {30}},
  };
  return moduli;
}

TParametriDocumento ModelloStampaPredefinito(int tipoDocumento) {
  TParametriDocumento p;
  p.NoteModulo = QStringLiteral("Modello A4 del programma");
  p.AltezzaFoglio = 297;
  p.LarghezzaFoglio = 210;
  p.Orientamento = 2;
  p.RiduciCaratteriOk = true;
  p.DividiDescrizioniOk = true;
  p.SoloIvaEsenteOk = true;
  Costanti pagina(p, 1);
  Costanti totali(p, 211);
  Figure figure(p);
  Intestazione(p, pagina);
  Righe(p, pagina, figure);
  Piede(p, totali, figure, tipoDocumento);
  figure.Chiudi();
  return p;
}

int InstallaModuliMancanti(const std::vector<ModuloDaInstallare>& moduli, const QString& cosa) {
  const auto esiste = [](const QString& cartella, const QString& file) {
    return !cartella.isEmpty() && platform::EsisteFile(cartella + u'/' + file);
  };
  int scritti = 0;
  std::unique_ptr<TParametriDocumento> caricato;
  for (const ModuloDaInstallare& m : moduli) {
    const QString file = m.nome + u'.' + EstensionePdp;
    if (esiste(DirModuli, file) || esiste(CartellaArchivi(), file)) continue;
    if (!CreaCartellaSeManca(DirModuli)) {
      MostraErrore(QStringLiteral("La cartella dei modelli di stampa \"") + DirModuli +
                   QStringLiteral("\" non può essere creata: ") + cosa +
                   QStringLiteral(" non sono stati installati."));
      break;
    }
    // The layout in memory is put back afterwards: the writer works on the global.
    if (!caricato) caricato = std::make_unique<TParametriDocumento>(ParametriDocumento);
    ParametriDocumento = m.crea();
    if (SalvaParametriDocumento(DirModuli + u'/' + file)) ++scritti;
  }
  if (caricato) ParametriDocumento = *caricato;
  return scritti;
}

int InstallaModuliPredefiniti() {
  std::vector<ModuloDaInstallare> moduli;
  for (const ModuloPredefinitoTipo& m : ModuliPredefiniti()) {
    const int tipo = m.tipi.front();
    moduli.push_back({m.nome, [tipo] { return ModelloStampaPredefinito(tipo); }});
  }
  return InstallaModuliMancanti(moduli, QStringLiteral("i modelli predefiniti"));
}

}  // namespace qo
