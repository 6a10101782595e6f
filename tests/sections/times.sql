-- One event whose rounds take their day from different places: round 1 from a
-- session on the day before the European change to summer time (2026-03-29,
-- 01:00 UTC), round 2 from a session on the day of that change, round 3 from its
-- scheduled date in summer, round 4 from the competition's start in winter.
-- Each round has a heat with one participation, its result and its penalty; the
-- test fills in the times.
INSERT INTO competitions (id, name, startdate, enddate) VALUES (1, 'Times', '2026-01-15', '2026-07-01');
INSERT INTO events (id, competition, name, type, seqno) VALUES (1, 1, '100m', 0, 1);
INSERT INTO sessions (id, competition, name, date, seqno) VALUES
    (1, 1, 'Saturday evening', '2026-03-28 18:00:00', 1),
    (2, 1, 'Sunday morning', '2026-03-29 09:00:00', 2);
INSERT INTO rounds (id, event, session, seqno, name, datescheduled) VALUES
    (1, 1, 1, 1, 'Heats', '2026-07-01'),
    (2, 1, 2, 2, 'Semi-finals', '2026-01-01'),
    (3, 1, 0, 3, 'Final B', '2026-07-01'),
    (4, 1, 0, 4, 'Final A', NULL);
INSERT INTO heats (id, round, seqno) VALUES (10, 1, 1), (20, 2, 1), (30, 3, 1), (40, 4, 1);
INSERT INTO participations (id, round, heat, currentorder) VALUES (100, 1, 10, 1), (200, 2, 20, 1), (300, 3, 30, 1),
    (400, 4, 40, 1);
INSERT INTO results (id, participation, seqno, value) VALUES (1000, 100, 1, 10.5), (2000, 200, 1, 10.5),
    (3000, 300, 1, 10.5), (4000, 400, 1, 10.5);
INSERT INTO penalties (id, participation, seqno, code) VALUES (1, 100, 1, 'W'), (2, 200, 1, 'W'), (3, 300, 1, 'W'),
    (4, 400, 1, 'W');
