-- Two competitions of one server; the first has two events.
INSERT INTO competitions (id, name, location) VALUES
    (1, 'Voorjaarsmeeting', 'Kestrel'),
    (2, 'Clubkampioenschappen', 'Kestrel');

INSERT INTO events (id, competition, name, abbreviation, seqno) VALUES
    (1, 1, '100m Mannen', '100m', 1),
    (2, 1, 'Verspringen Vrouwen', 'VS', 2);
